#!/usr/bin/python3
"""The Windows installer and the portable zip under Wine: installed, started, upgraded, repaired and
removed as a person (or an administrator's script) does it, with msiexec.

    installer_test.py --case NAME --packages build/windows-qt/packages
                      --next-packages build/windows-qt-next/packages --server ledgora-server --shots DIR

Each packages folder holds ledgora-<version>-x64.msi, ledgora-<version>-windows-x64.zip and stage/,
the program folder exactly as packed. Every case starts from a machine where no Ledgora is installed
and leaves it so.
"""
import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from wine_ui import (REGISTRY_KEY, Case, Failure, Server, case_arguments, check_login_drawn,  # noqa: E402
                     clear_preferences, registry_value, run_case, windows_path)

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PUBLISHER = "Ledgora Software"
WEBSITE = "https://ledgora.example/"
EMAIL, NAME, PASSWORD = "installer@example.com", "تاجر المثبت", "secret-pass-2"


class Package:
    """One build's MSI, zip and the files they carry."""

    def __init__(self, folder):
        self.folder = folder
        msis = glob.glob(os.path.join(folder, "ledgora-*-x64.msi"))
        zips = glob.glob(os.path.join(folder, "ledgora-*-windows-x64.zip"))
        if len(msis) != 1 or len(zips) != 1:
            raise Failure(f"{folder} should hold one MSI and one zip, not {msis} {zips}")
        self.msi, self.zip = msis[0], zips[0]
        self.version = re.search(r"ledgora-(\d+\.\d+\.\d+)-x64\.msi$", self.msi).group(1)
        self.stage = os.path.join(folder, "stage")
        self.files = sorted(os.path.relpath(os.path.join(root, name), self.stage)
                            for root, _, names in os.walk(self.stage) for name in names)
        properties = subprocess.run(["msiinfo", "export", self.msi, "Property"], check=True,
                                    capture_output=True, text=True).stdout
        self.product_code = re.search(r"^ProductCode\t(\S+)", properties, re.M).group(1)
        self.msi_version = re.search(r"^ProductVersion\t(\S+)", properties, re.M).group(1)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def drive_c():
    return os.path.join(os.environ["WINEPREFIX"], "drive_c")


def install_dir():
    return os.path.join(drive_c(), "Program Files", "Ledgora")


def installed_exe():
    return r"C:\Program Files\Ledgora\ledgora.exe"


def start_menu_shortcuts():
    """Ledgora's Start menu entries: the all-users menu on Windows; Wine's msi puts a per-machine
    install's entry in the user's menu."""
    found = glob.glob(os.path.join(drive_c(), "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                                   "Ledgora*.lnk"))
    found += glob.glob(os.path.join(drive_c(), "users", "*", "AppData", "Roaming", "Microsoft", "Windows",
                                    "Start Menu", "Programs", "Ledgora*.lnk"))
    return found


def msiexec(*arguments, expect=0):
    """msiexec without any window (/qn); its log is shown when it ends otherwise than expected."""
    log = os.path.join(tempfile.gettempdir(), "ledgora-msiexec.log")
    started = time.monotonic()
    done = subprocess.run(["wine", "msiexec", *arguments, "/qn", "/l*v", windows_path(log)],
                          capture_output=True, timeout=300)
    # Wine hands a Windows program's exit code to Linux in 8 bits (1603 arrives as 67).
    if expect is not None and done.returncode not in (expect, expect & 0xFF):
        text = ""
        if os.path.exists(log):
            raw = open(log, "rb").read()
            text = raw.decode("utf-16" if raw[:2] == b"\xff\xfe" else "utf-8", errors="replace")[-4000:]
        raise Failure(f"msiexec {' '.join(arguments)} ended with {done.returncode}, not {expect}\n{text}")
    return time.monotonic() - started


def uninstall_entries():
    """The product codes under "Apps & features" whose name is Ledgora."""
    listed = subprocess.run(["wine", "reg", "query", UNINSTALL_KEY], capture_output=True, text=True,
                            errors="replace").stdout
    codes = re.findall(r"\\Uninstall\\(\{[0-9A-Fa-f-]+\})", listed)
    return [code for code in codes if registry_value("DisplayName", f"{UNINSTALL_KEY}\\{code}") == "Ledgora"]


def remove_everything():
    """A machine without Ledgora: whatever an earlier, stopped run left is removed."""
    for code in uninstall_entries():
        msiexec("/x", code, expect=None)
    shutil.rmtree(install_dir(), ignore_errors=True)
    clear_preferences()


def check_installed(package):
    """Every packed file in Program Files\\Ledgora as packed, the shortcut, the uninstall entry."""
    for relpath in package.files:
        installed = os.path.join(install_dir(), relpath)
        if not os.path.isfile(installed):
            raise Failure(f"{relpath} is not installed")
        if digest(installed) != digest(os.path.join(package.stage, relpath)):
            raise Failure(f"the installed {relpath} is not the packed one")
    extra = sorted(set(os.path.relpath(os.path.join(root, name), install_dir())
                       for root, _, names in os.walk(install_dir()) for name in names) - set(package.files))
    if extra:
        raise Failure(f"files that are not this version's are installed: {extra}")
    shortcuts = start_menu_shortcuts()
    if len(shortcuts) != 1:
        raise Failure(f"the Start menu should hold one Ledgora entry, not {shortcuts}")
    link = open(shortcuts[0], "rb").read()
    if b"ledgora.exe" not in link.lower() and "ledgora.exe".encode("utf-16-le") not in link.lower():
        raise Failure(f"the Start menu entry {shortcuts[0]} does not start ledgora.exe")
    if uninstall_entries() != [package.product_code]:
        raise Failure(f"Apps & features lists {uninstall_entries()}, not only {package.product_code}")
    key = f"{UNINSTALL_KEY}\\{package.product_code}"
    expected = {"Publisher": PUBLISHER, "DisplayVersion": package.msi_version, "URLInfoAbout": WEBSITE}
    for name, value in expected.items():
        if registry_value(name, key) != value:
            raise Failure(f"Apps & features: {name} is {registry_value(name, key)!r}, not {value!r}")
    # The product's icon, as Windows Installer publishes it for "Apps & features".
    icon = registry_value("ProductIcon", rf"HKLM\Software\Classes\Installer\Products\{packed(package.product_code)}")
    if not icon or not icon.lower().endswith("ledgora.ico") or not os.path.isfile(unix_path(icon)):
        raise Failure(f"Apps & features shows no icon for Ledgora (ProductIcon {icon!r})")


def packed(code):
    """A product code as Windows Installer writes it in its registry keys."""
    hexes = code.strip("{}").replace("-", "")
    swapped = "".join(hexes[i + 1] + hexes[i] for i in range(16, 32, 2))
    return (hexes[7::-1] + hexes[11:7:-1] + hexes[15:11:-1] + swapped).upper()


def unix_path(windows):
    return subprocess.run(["winepath", "-u", windows], check=True, capture_output=True, text=True).stdout.strip()


def check_removed():
    left = [os.path.relpath(os.path.join(root, name), install_dir())
            for root, _, names in os.walk(install_dir()) for name in names]
    if os.path.exists(install_dir()):
        raise Failure(f"Program Files\\Ledgora is still there after removal, holding {left}")
    if start_menu_shortcuts():
        raise Failure(f"the Start menu entry is still there: {start_menu_shortcuts()}")
    if uninstall_entries():
        raise Failure(f"Apps & features still lists {uninstall_entries()}")


def log_in(c, server, exe):
    product = c.start(server, exe=exe)
    server.register(EMAIL, NAME, PASSWORD)
    c.log_in(product, EMAIL, PASSWORD)
    product.probe.wait_text(NAME)
    if product.close() != 0:
        raise Failure("closing the window did not end with exit code 0")


def case_install(args):
    """msiexec /i installs the packed files, the Start menu entry and the "Apps & features" entry; the
    installed program starts and draws the login screen."""
    c, package = Case(args), Package(args.packages)
    remove_everything()
    server = Server(args.server)
    try:
        seconds = msiexec("/i", windows_path(package.msi))
        print(f"installed in {seconds:.1f} s: {len(package.files)} files")
        check_installed(package)
        product = c.start(server, exe=installed_exe())
        check_login_drawn(c, product, "installed-login")
        if product.close() != 0:
            raise Failure("closing the window did not end with exit code 0")
    finally:
        server.stop()
        remove_everything()


def case_upgrade(args):
    """Version N installed and logged in; version N+1's MSI replaces it: one product, N+1's files, and
    the program opens still logged in. N's MSI then refuses to downgrade it."""
    c, old, new = Case(args), Package(args.packages), Package(args.next_packages)
    if old.version == new.version or old.product_code == new.product_code:
        raise Failure(f"the next build has the same version {new.version} or product code")
    remove_everything()
    server = Server(args.server)
    try:
        msiexec("/i", windows_path(old.msi))
        log_in(c, server, installed_exe())
        user_id = registry_value("id")
        msiexec("/i", windows_path(new.msi))
        check_installed(new)
        exe = open(os.path.join(install_dir(), "ledgora.exe"), "rb").read()
        if f"{new.version}+".encode("utf-16-le") not in exe:
            raise Failure(f"the installed ledgora.exe does not carry version {new.version}")
        if registry_value("id") != user_id:
            raise Failure("the upgrade changed the stored login")
        product = c.start(server, exe=installed_exe())
        product.probe.wait_text(NAME)
        c.shot("upgraded-home")
        product.close()
        # The older MSI refuses to go over the newer version, which stays as it was.
        msiexec("/i", windows_path(old.msi), expect=1603)
        check_installed(new)
    finally:
        server.stop()
        remove_everything()


def case_remove(args):
    """msiexec /x removes every installed file, the shortcut and the uninstall entry, and leaves the
    user's preferences as they were."""
    package = Package(args.packages)
    remove_everything()
    msiexec("/i", windows_path(package.msi))
    check_installed(package)
    subprocess.run(["wine", "reg", "add", REGISTRY_KEY, "/v", "id", "/t", "REG_SZ", "/d", "42", "/f"],
                   check=True, capture_output=True)
    subprocess.run(["wine", "reg", "add", REGISTRY_KEY, "/v", "name", "/t", "REG_SZ", "/d", NAME, "/f"],
                   check=True, capture_output=True)
    msiexec("/x", windows_path(package.msi))
    check_removed()
    if registry_value("id") != "42" or registry_value("name") != NAME:
        raise Failure("removing the program changed the user's preferences")
    clear_preferences()


def case_repair(args):
    """A DLL deleted from the installed program is put back by msiexec /fa."""
    package = Package(args.packages)
    remove_everything()
    try:
        msiexec("/i", windows_path(package.msi))
        damaged = os.path.join(install_dir(), "Qt6Quick.dll")
        os.remove(damaged)
        # msiexec /fa means REINSTALL=ALL REINSTALLMODE=a (every file again, whatever its version), which
        # Windows' msiexec passes on as these properties; Wine's msiexec leaves /f unimplemented.
        msiexec("/i", windows_path(package.msi), "REINSTALL=ALL", "REINSTALLMODE=a")
        check_installed(package)
    finally:
        remove_everything()


def case_portable_zip(args):
    """The zip unpacked into any folder (here one whose name has spaces and Arabic letters) runs from
    there."""
    c, package = Case(args), Package(args.packages)
    folder = os.path.join(args.work, "برامج محمولة", "here and there")
    with zipfile.ZipFile(package.zip) as archive:
        names = archive.namelist()
        top = {name.split("/")[0] for name in names}
        if top != {f"Ledgora-{package.version}"}:
            raise Failure(f"the zip's files should lie in one folder Ledgora-{package.version}, not {top}")
        archive.extractall(folder)
    unpacked = os.path.join(folder, f"Ledgora-{package.version}")
    for relpath in package.files:
        if digest(os.path.join(unpacked, relpath)) != digest(os.path.join(package.stage, relpath)):
            raise Failure(f"the zip's {relpath} is not the packed one")
    server = Server(args.server)
    try:
        product = c.start(server, exe=windows_path(os.path.join(unpacked, "ledgora.exe")))
        check_login_drawn(c, product, "zip-login")
        if product.close() != 0:
            raise Failure("closing the window did not end with exit code 0")
    finally:
        server.stop()


CASES = {
    "install": case_install,
    "upgrade": case_upgrade,
    "remove": case_remove,
    "repair": case_repair,
    "portable_zip": case_portable_zip,
}


def main():
    parser = case_arguments(CASES)
    parser.add_argument("--packages", required=True)
    parser.add_argument("--next-packages", required=True)
    run_case(CASES, parser.parse_args())


if __name__ == "__main__":
    main()
