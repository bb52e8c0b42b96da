#!/usr/bin/python3
"""Packs the Windows program folder into the installer and the portable zip.

    make_packages.py --dist build/windows-qt/dist --out build/windows-qt/packages \
                     --version 1.0.2 --build-number 3 --website https://ledgora.example/ \
                     --icon host/windows/resources/ledgora.ico

writes <out>/ledgora-<version>-x64.msi and <out>/ledgora-<version>-windows-x64.zip. The folder is
copied to <out>/stage first and packed from there, so the build's own dist/ stays as it is.

Signing: when LEDGORA_SIGN_COMMAND is set, it is run once per file to sign, with the file's path as
its last argument, and must sign that file in place (for example a script around osslsigncode or
signtool holding the certificate). It signs ledgora.exe, every DLL (data/app.so is one) and, once
built, the MSI; the zip is made from the signed files. A signing command that fails stops the build.
"""
import argparse
import hashlib
import os
import re
import shlex
import shutil
import subprocess
import sys
import uuid
import zipfile
from xml.sax.saxutils import quoteattr

# Codes derived from this namespace stay the same from build to build for the same input: the
# product code of one version, the component code of one installed file.
NAMESPACE = uuid.UUID("9B92975A-B6F5-4AFD-8223-8F59E8142970")
# The shortcut's own name and description are the English ones; Windows shows the user's language's
# from ledgora.exe's string tables (IDS_APP_NAME, IDS_APP_DESCRIPTION: Arabic and English), which the
# shortcut points at. The tables hold no Arabic: wixl 0.101 and libmsi crash on it in a table.
SHORTCUT_NAME = "Ledgora"
SHORTCUT_DESCRIPTION = "Debt book of customers and suppliers"


def fail(message):
    print(f"make_packages.py: {message}", file=sys.stderr)
    sys.exit(1)


def program_files(folder):
    """The folder's files as paths relative to it, with / between parts, in a stable order."""
    found = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            found.append(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    return found


def signable(relpath):
    return relpath.lower().endswith((".exe", ".dll")) or relpath == "data/app.so"


def sign(command, path):
    done = subprocess.run(shlex.split(command) + [path])
    if done.returncode != 0:
        fail(f"signing {path} failed (LEDGORA_SIGN_COMMAND ended with {done.returncode})")


def resource_ids(header):
    """IDS_APP_NAME and IDS_APP_DESCRIPTION as the host's resource header defines them."""
    with open(header, encoding="utf-8") as f:
        text = f.read()
    ids = {}
    for name in ("IDS_APP_NAME", "IDS_APP_DESCRIPTION"):
        match = re.search(rf"^#define {name} (\d+)$", text, re.M)
        if not match:
            fail(f"{header} defines no {name}")
        ids[name] = int(match.group(1))
    return ids


def point_shortcut_at_strings(msibuild, msi, ids):
    query = ("UPDATE `Shortcut` SET `DisplayResourceDLL` = '[#ledgora.exe]', "
             f"`DisplayResourceId` = {ids['IDS_APP_NAME']}, `DescriptionResourceDLL` = '[#ledgora.exe]', "
             f"`DescriptionResourceId` = {ids['IDS_APP_DESCRIPTION']} WHERE `Shortcut` = 'StartMenuShortcut'")
    done = subprocess.run([msibuild, msi, "-q", query], capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"msibuild could not point the shortcut at the program's names:\n{done.stderr}")


def short_id(prefix, text):
    return prefix + hashlib.sha1(text.encode()).hexdigest()[:24].upper()


def files_source(stage, files):
    """A WiX fragment: the folders and one component per file under INSTALLDIR."""
    tree = {}
    for relpath in files:
        node = tree
        for part in relpath.split("/")[:-1]:
            node = node.setdefault(part + "/", {})
        node[relpath] = None

    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
             "  <Fragment>",
             '    <ComponentGroup Id="ProgramFiles">']
    components = []

    def walk(node, folder_id, prefix, depth):
        out = []
        pad = "  " * depth
        for key in sorted(node):
            if key.endswith("/"):
                name = key[:-1]
                sub_id = short_id("dir", prefix + key)
                out.append(f"{pad}<Directory Id={quoteattr(sub_id)} Name={quoteattr(name)}>")
                out.extend(walk(node[key], sub_id, prefix + key, depth + 1))
                out.append(f"{pad}</Directory>")
                continue
            relpath = key
            component_id = short_id("cmp", relpath)
            guid = str(uuid.uuid5(NAMESPACE, "file:" + relpath.lower())).upper()
            file_id = "ledgora.exe" if relpath == "ledgora.exe" else short_id("fil", relpath)
            source = "stage/" + relpath  # wixl reads sources relative to the .wxs files' folder
            out.append(f"{pad}<Component Id={quoteattr(component_id)} Guid={quoteattr(guid)} Win64=\"yes\">")
            out.append(f"{pad}  <File Id={quoteattr(file_id)} KeyPath=\"yes\" Source={quoteattr(source)}/>")
            if relpath == "ledgora.exe":
                # The Start menu's entry belongs to the program's own component: installed, repaired
                # and removed with it.
                out.append(f"{pad}  <Shortcut Id=\"StartMenuShortcut\" Directory=\"ProgramMenuFolder\""
                           f" Name={quoteattr(SHORTCUT_NAME)} Description={quoteattr(SHORTCUT_DESCRIPTION)}"
                           f" Target=\"[#ledgora.exe]\" WorkingDirectory=\"INSTALLDIR\" Icon=\"ledgora.ico\""
                           f" IconIndex=\"0\"/>")
            out.append(f"{pad}</Component>")
            components.append(component_id)
        return out

    body = walk(tree, "INSTALLDIR", "", 3)
    for component_id in components:
        lines.append(f"      <ComponentRef Id={quoteattr(component_id)}/>")
    lines += ["    </ComponentGroup>", '    <DirectoryRef Id="INSTALLDIR">']
    lines += body
    lines += ["    </DirectoryRef>", "  </Fragment>", "</Wix>", ""]
    return "\n".join(lines)


def make_zip(stage, files, path, top_folder):
    partial = path + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for relpath in files:
            archive.write(os.path.join(stage, *relpath.split("/")), f"{top_folder}/{relpath}")
    os.replace(partial, path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dist", required=True, help="the program folder (dist/)")
    parser.add_argument("--out", required=True)
    parser.add_argument("--version", required=True, help="major.minor.patch")
    parser.add_argument("--build-number", required=True, type=int)
    parser.add_argument("--website", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--resource-header", required=True, help="the host's resource.h")
    parser.add_argument("--wxs", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "ledgora.wxs"))
    parser.add_argument("--wixl", default="wixl")
    parser.add_argument("--msibuild", default="msibuild")
    args = parser.parse_args()

    parts = args.version.split(".")
    if len(parts) != 3 or not all(p.isdigit() for p in parts) or int(parts[0]) > 255 or int(parts[1]) > 255 \
            or int(parts[2]) > 65535 or not 0 <= args.build_number <= 65535:
        fail(f"version {args.version} (build {args.build_number}) does not fit an MSI's 255.255.65535.65535")
    if not os.path.isfile(os.path.join(args.dist, "ledgora.exe")):
        fail(f"no ledgora.exe in {args.dist}: build the program folder first")
    for tool, package in ((args.wixl, "wixl"), (args.msibuild, "msitools")):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing (Debian package {package})")
    ids = resource_ids(args.resource_header)

    msi_version = f"{args.version}.{args.build_number}"
    sign_command = os.environ.get("LEDGORA_SIGN_COMMAND", "").strip()
    os.makedirs(args.out, exist_ok=True)
    msi_path = os.path.join(args.out, f"ledgora-{args.version}-x64.msi")
    zip_path = os.path.join(args.out, f"ledgora-{args.version}-windows-x64.zip")
    # An earlier run's packages of this version go first: a run that fails leaves none behind.
    for path in (msi_path, zip_path):
        if os.path.exists(path):
            os.remove(path)
    stage = os.path.join(os.path.abspath(args.out), "stage")
    shutil.rmtree(stage, ignore_errors=True)
    shutil.copytree(args.dist, stage)
    files = program_files(stage)
    if sign_command:
        for relpath in files:
            if signable(relpath):
                sign(sign_command, os.path.join(stage, *relpath.split("/")))

    # wixl takes sources only by paths relative to its input files: the sources, the icon and the
    # stage lie side by side in <out>.
    shutil.copyfile(args.wxs, os.path.join(args.out, "ledgora.wxs"))
    shutil.copyfile(args.icon, os.path.join(args.out, "ledgora.ico"))
    fragment = os.path.join(args.out, "files.wxs")
    with open(fragment, "w", encoding="utf-8") as f:
        f.write(files_source(stage, files))
    partial = msi_path + ".part"
    product_code = "{" + str(uuid.uuid5(NAMESPACE, "product:" + msi_version)).upper() + "}"
    command = [args.wixl, "--arch", "x64", "-o", partial,
               "-D", f"Version={msi_version}", "-D", f"ProductCode={product_code}",
               "-D", f"WebSite={args.website}", "-D", "IconFile=ledgora.ico",
               os.path.join(args.out, "ledgora.wxs"), fragment]
    try:
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            fail(f"wixl failed:\n{done.stderr}")
        point_shortcut_at_strings(args.msibuild, partial, ids)
        if sign_command:
            sign(sign_command, partial)
        os.replace(partial, msi_path)
    finally:
        # Nothing half-made is left behind (fail() ends the run by SystemExit, which passes here).
        if os.path.exists(partial):
            os.remove(partial)
    make_zip(stage, files, zip_path, f"Ledgora-{args.version}")

    installed = sum(os.path.getsize(os.path.join(stage, *p.split("/"))) for p in files)
    for path in (msi_path, zip_path):
        print(f"{path}\t{os.path.getsize(path)} bytes")
    print(f"installed size\t{installed} bytes in {len(files)} files; product code {product_code}, version {msi_version}")


if __name__ == "__main__":
    main()
