#!/usr/bin/python3
"""The Windows packages' maker (packaging/windows/make_packages.py, scripts/package-windows.sh) on a
small stand-in program folder: what the MSI's tables say, the signing hook, and the refusals. The
installer itself is used under Wine by installer_test.py, on the real program folder.

    packages_test.py SOURCE_DIR [unittest arguments]   (CTest runs each group: MsiTables, Signing, PackageScript)
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

SOURCE = os.path.abspath(sys.argv.pop(1))
MAKER = os.path.join(SOURCE, "packaging", "windows", "make_packages.py")
UPGRADE_CODE = "{89197EBC-DC8C-48D9-BD27-F4B383AF1D44}"


def stand_in_folder(root):
    """A program folder's shape: the host, a DLL, the module, a QML module's files."""
    files = {
        "ledgora.exe": b"MZ host",
        "Qt6Core.dll": b"MZ core",
        "data/app.so": b"MZ module",
        "data/assets/LICENSE.txt": b"font licence",
        "qml/QtQuick/qmldir": b"module QtQuick",
        "qml/QtQuick/qtquick2plugin.dll": b"MZ plugin",
    }
    for relpath, content in files.items():
        path = os.path.join(root, *relpath.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
    return files


def table(msi, name):
    """A table's rows (after the three header lines) as lists of fields."""
    text = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True, text=True).stdout
    return [line.split("\t") for line in text.splitlines()[3:] if line]


class Maker(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="ledgora-packages-")
        self.dist = os.path.join(self.work.name, "dist")
        self.out = os.path.join(self.work.name, "out")
        self.files = stand_in_folder(self.dist)

    def tearDown(self):
        self.work.cleanup()

    def make(self, version="1.0.2", build=3, env=None):
        return subprocess.run(
            [sys.executable, MAKER, "--dist", self.dist, "--out", self.out, "--version", version,
             "--build-number", str(build), "--website", "https://ledgora.example/",
             "--icon", os.path.join(SOURCE, "host", "windows", "resources", "ledgora.ico"),
             "--resource-header", os.path.join(SOURCE, "host", "windows", "resource.h")],
            capture_output=True, text=True, env={**os.environ, **(env or {})})

    def outputs(self):
        return sorted(name for name in os.listdir(self.out) if name.endswith((".msi", ".zip", ".part"))) \
            if os.path.isdir(self.out) else []


class MsiTables(Maker):
    def test_a_per_machine_major_upgrade_without_custom_actions_or_registry(self):
        done = self.make()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.outputs(), ["ledgora-1.0.2-windows-x64.zip", "ledgora-1.0.2-x64.msi"])
        msi = os.path.join(self.out, "ledgora-1.0.2-x64.msi")
        properties = dict(row[:2] for row in table(msi, "Property"))
        self.assertEqual(properties["ALLUSERS"], "1")
        self.assertEqual(properties["ProductVersion"], "1.0.2.3")
        self.assertEqual(properties["UpgradeCode"], UPGRADE_CODE)
        self.assertEqual(properties["Manufacturer"], "Ledgora Software")
        self.assertEqual(properties["ARPURLINFOABOUT"], "https://ledgora.example/")
        self.assertEqual(properties["ARPPRODUCTICON"], "ledgora.ico")
        self.assertEqual(table(msi, "CustomAction"), [])
        self.assertEqual(table(msi, "Registry"), [])
        # Older versions are found and removed; a newer one installed stops this one.
        upgrades = table(msi, "Upgrade")
        self.assertIn([UPGRADE_CODE, "", "1.0.2.3", "", "1", "", "WIX_UPGRADE_DETECTED"], upgrades)
        sequence = [row[0] for row in table(msi, "InstallExecuteSequence")]
        self.assertIn("RemoveExistingProducts", sequence)
        # Every file of the folder, each its own component (what a repair checks), under Program Files.
        installed = {row[2].split("|")[-1] for row in table(msi, "File")}
        self.assertEqual(installed, {relpath.split("/")[-1] for relpath in self.files})
        directories = {row[0]: row for row in table(msi, "Directory")}
        self.assertEqual(directories["INSTALLDIR"][1:], ["ProgramFiles64Folder", "Ledgora"])
        # The Start menu entry starts the program and takes its names from the program's string tables.
        [shortcut] = table(msi, "Shortcut")
        self.assertEqual(shortcut[1:3], ["ProgramMenuFolder", "Ledgora"])
        self.assertEqual(shortcut[4], "[#ledgora.exe]")
        header = open(os.path.join(SOURCE, "host", "windows", "resource.h")).read()
        name_id = re.search(r"#define IDS_APP_NAME (\d+)", header).group(1)
        description_id = re.search(r"#define IDS_APP_DESCRIPTION (\d+)", header).group(1)
        self.assertEqual(shortcut[12:16], ["[#ledgora.exe]", name_id, "[#ledgora.exe]", description_id])

    def test_each_version_has_its_own_product_code_and_the_same_one_when_built_again(self):
        codes = []
        for version, build in (("1.0.2", 3), ("1.0.3", 4), ("1.0.2", 3)):
            done = self.make(version, build)
            self.assertEqual(done.returncode, 0, done.stderr)
            msi = os.path.join(self.out, f"ledgora-{version}-x64.msi")
            codes.append(dict(row[:2] for row in table(msi, "Property"))["ProductCode"])
        self.assertNotEqual(codes[0], codes[1])
        self.assertEqual(codes[0], codes[2])

    def test_the_zip_holds_the_folder_under_one_named_folder(self):
        self.assertEqual(self.make().returncode, 0)
        with zipfile.ZipFile(os.path.join(self.out, "ledgora-1.0.2-windows-x64.zip")) as archive:
            contents = {name: archive.read(name) for name in archive.namelist()}
        self.assertEqual(contents, {f"Ledgora-1.0.2/{relpath}": data for relpath, data in self.files.items()})

    def test_versions_an_msi_cannot_hold_are_refused(self):
        for version, build in (("1.0", 3), ("1.0.x", 3), ("256.0.0", 3), ("1.0.2", 70000)):
            with self.subTest(version=version, build=build):
                done = self.make(version, build)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)
                self.assertIn("does not fit", done.stderr)
                self.assertEqual(self.outputs(), [])


class Signing(Maker):
    def signer(self, fail_on=None):
        """A signing command that records each file it is given and marks it as signed."""
        record = os.path.join(self.work.name, "signed.txt")
        script = os.path.join(self.work.name, "sign.sh")
        with open(script, "w") as f:
            # The file comes last, after the command's own arguments.
            f.write("#!/bin/sh\nfor file; do :; done\nprintf '%s\\n' \"$file\" >> \"$0.record\"\n")
            if fail_on:
                f.write(f"case \"$file\" in *{fail_on}) exit 3;; esac\n")
            f.write("printf 'signed' >> \"$file\"\n")
        os.chmod(script, 0o755)
        return script, script + ".record"

    def test_the_program_its_dlls_and_the_msi_are_signed_and_packed_signed(self):
        script, record = self.signer()
        done = self.make(env={"LEDGORA_SIGN_COMMAND": f"{script} --with-certificate"})
        self.assertEqual(done.returncode, 0, done.stderr)
        signed = [os.path.relpath(line, self.out) for line in open(record).read().splitlines()]
        self.assertEqual(sorted(signed[:-1]), sorted(["stage/ledgora.exe", "stage/Qt6Core.dll", "stage/data/app.so",
                                                      "stage/qml/QtQuick/qtquick2plugin.dll"]))
        self.assertEqual(signed[-1], "ledgora-1.0.2-x64.msi.part")
        with zipfile.ZipFile(os.path.join(self.out, "ledgora-1.0.2-windows-x64.zip")) as archive:
            self.assertEqual(archive.read("Ledgora-1.0.2/ledgora.exe"), b"MZ hostsigned")
            self.assertEqual(archive.read("Ledgora-1.0.2/qml/QtQuick/qmldir"), b"module QtQuick")
        # The build's own folder is left as it was.
        self.assertEqual(open(os.path.join(self.dist, "ledgora.exe"), "rb").read(), b"MZ host")

    def test_a_failed_signature_stops_the_build_and_leaves_no_package(self):
        for fail_on in ("Qt6Core.dll", ".msi.part"):
            with self.subTest(fail_on=fail_on):
                script, _ = self.signer(fail_on)
                done = self.make(env={"LEDGORA_SIGN_COMMAND": script})
                self.assertEqual(done.returncode, 1)
                self.assertIn("signing", done.stderr)
                self.assertNotIn("ledgora-1.0.2-x64.msi", self.outputs())
                self.assertEqual([name for name in self.outputs() if name.endswith(".part")], [])


class PackageScript(unittest.TestCase):
    def test_without_qt_for_windows_it_stops_at_once_naming_what_is_missing(self):
        missing = "/nonexistent/qt-for-windows"
        done = subprocess.run([os.path.join(SOURCE, "scripts", "package-windows.sh")], capture_output=True,
                              text=True, env={**os.environ, "LEDGORA_QT_WINDOWS_PREFIX": missing}, timeout=30)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, "")
        lines = done.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, done.stderr)
        self.assertIn(missing, lines[0])
        self.assertIn("Qt for Windows", lines[0])


if __name__ == "__main__":
    unittest.main()
