#!/usr/bin/env python3
"""Lays out the Windows program folder: beside ledgora.exe and our own DLLs, the Qt it runs on.

Copies, from the Qt for Windows prefix:
  - the QML modules the screens import, found by Qt's qmlimportscanner over the module's QML files,
    and those the module imports from C++ at run time, which no scanner sees (--qml-import) (their
    qmldir and plug-in DLL; type descriptions for tools are left out), under qml/;
  - the platform plug-in (platforms/qwindows.dll), the TLS back-end (tls/qschannelbackend.dll) and
    the SVG image plug-in the dialogs' pictures need, plus the network-information back-end;
  - every DLL those files import, found by reading their import tables, recursively: Qt's own DLLs
    and the compiler's runtime (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll).
Writes qt.conf so Qt looks for its plug-ins and QML modules in the program folder only.
Of the Quick Controls styles only Material (the screens' style) and Basic (the one it builds on) go
in. DLLs are copied without their symbols (strip). A file is copied again only when its source
changed, so a rebuild is quick; what an earlier layout left in the Qt folders and is no longer
needed is removed; nothing else is put in the folder.
"""
import argparse
import filecmp
import json
import os
import re
import shutil
import subprocess
import sys

PLUGINS = [
    "platforms/qwindows.dll",
    "tls/qschannelbackend.dll",
    "imageformats/qsvg.dll",
    "networkinformation/qnetworklistmanager.dll",
]
REQUIRED_PLUGINS = {"platforms/qwindows.dll", "tls/qschannelbackend.dll"}
# The folders this script fills (besides the DLLs beside ledgora.exe).
QT_FOLDERS = ("qml", "platforms", "tls", "imageformats", "networkinformation")
# Styles Quick Controls offers that the screens never use (QQuickStyle::setStyle("Material")).
UNUSED_MODULES = tuple(os.path.join("QtQuick", *p.split("/")) for p in (
    "Controls/Fusion", "Controls/Imagine", "Controls/Universal", "Controls/Windows", "Controls/macOS",
    "Controls/iOS", "NativeStyle"))

STRIP = "x86_64-w64-mingw32-strip"
copied = set()


def copy(source, target):
    """Copies source to target (a DLL without its symbols) unless target was made from it already."""
    copied.add(os.path.normpath(target))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    stat = os.stat(source)
    if os.path.exists(target) and os.stat(target).st_mtime_ns == stat.st_mtime_ns:
        return
    if source.lower().endswith(".dll"):
        subprocess.run([STRIP, "--strip-unneeded", "-o", target, source], check=True)
    elif not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
        shutil.copy2(source, target)
    os.utime(target, ns=(stat.st_atime_ns, stat.st_mtime_ns))


def imported_dlls(objdump, path):
    out = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    return re.findall(r"DLL Name: (\S+)", out)


def qml_modules(scanner, qml_sources, qt_qml_dir, run_time_imports):
    out = subprocess.run(
        [scanner, "-rootPath", *qml_sources, "-importPath", qt_qml_dir],
        check=True, capture_output=True, text=True).stdout
    modules = {}
    for entry in json.loads(out):
        path = entry.get("path")
        if entry.get("type") != "module" or not path:
            continue  # our own module lives in the application module's resources
        modules[os.path.relpath(path, qt_qml_dir)] = path
    for uri in run_time_imports:
        relative = os.path.join(*uri.split("."))
        path = os.path.join(qt_qml_dir, relative)
        if not os.path.isfile(os.path.join(path, "qmldir")):
            sys.exit(f"deploy_qt: the QML module {uri} is missing from the Qt prefix ({path})")
        modules[relative] = path
    return modules


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dist", required=True, help="the program folder (ledgora.exe is in it)")
    parser.add_argument("--qt-prefix", required=True)
    parser.add_argument("--qml-source", action="append", required=True, help="a folder of our QML")
    parser.add_argument("--qml-import", action="append", default=[],
                        help="a QML module (URI) the module imports from C++ at run time")
    parser.add_argument("--scanner", default="/usr/lib/qt6/libexec/qmlimportscanner")
    parser.add_argument("--objdump", default="x86_64-w64-mingw32-objdump")
    parser.add_argument("--runtime-dir", action="append", default=[],
                        help="a folder holding the compiler's runtime DLLs")
    args = parser.parse_args()

    qt_qml = os.path.join(args.qt_prefix, "qml")
    qt_plugins = os.path.join(args.qt_prefix, "plugins")
    dist = args.dist
    roots = []

    for relative, source in sorted(qml_modules(args.scanner, args.qml_source, qt_qml, args.qml_import).items()):
        if relative.startswith(UNUSED_MODULES):
            continue
        # A module that prefers its resources carries its QML compiled into the plug-in; the loose
        # copies beside it are for tools.
        with open(os.path.join(source, "qmldir")) as qmldir:
            from_resources = any(line.startswith("prefer :/") for line in qmldir)
        for name in sorted(os.listdir(source)):
            path = os.path.join(source, name)
            if os.path.isdir(path) or name.endswith((".qmltypes", ".debug")):
                continue
            if from_resources and name.endswith((".qml", ".js", ".mjs")):
                continue
            target = os.path.join(dist, "qml", relative, name)
            copy(path, target)
            if name.lower().endswith(".dll"):
                roots.append(target)

    for plugin in PLUGINS:
        source = os.path.join(qt_plugins, plugin)
        if not os.path.exists(source):
            if plugin in REQUIRED_PLUGINS:
                sys.exit(f"deploy_qt: {source} is missing from the Qt prefix")
            continue
        target = os.path.join(dist, plugin)
        copy(source, target)
        roots.append(target)

    for folder, _, files in os.walk(dist):
        if os.path.relpath(folder, dist).split(os.sep)[0] in QT_FOLDERS:
            continue
        roots += [os.path.join(folder, f) for f in files if f.lower().endswith((".exe", ".dll", ".so"))]

    search = [os.path.join(args.qt_prefix, "bin")] + args.runtime_dir
    seen = set()
    pending = list(roots)
    while pending:
        for name in imported_dlls(args.objdump, pending.pop()):
            key = name.lower()
            if key in seen:
                continue
            seen.add(key)
            for folder in search:
                source = os.path.join(folder, name)
                if os.path.exists(source):
                    target = os.path.join(dist, name)
                    copy(source, target)
                    pending.append(target)
                    break
            # Not found in Qt or the compiler's folders: a DLL of Windows itself, or one of ours.

    # What an earlier layout put in the Qt folders and this one did not.
    for top in QT_FOLDERS:
        for folder, _, files in os.walk(os.path.join(dist, top), topdown=False):
            for f in files:
                path = os.path.normpath(os.path.join(folder, f))
                if path not in copied:
                    os.remove(path)
            if not os.listdir(folder):
                os.rmdir(folder)

    with open(os.path.join(dist, "qt.conf"), "w", newline="\r\n") as conf:
        conf.write("[Paths]\nPrefix = .\nPlugins = .\nQmlImports = qml\n")


if __name__ == "__main__":
    main()
