"""Using the real Windows program under Wine as a person would: what the product and installer tests share.

Runs inside an X server of its own (run-under-wine.sh --x11). The program is started with Wine;
keys and clicks reach it through the X server (xdotool); what it shows is read from the screen
(screenshots, kept for a person to look at) and from the runtime's probe file, which lists what a
screen reader reads: every node's role, name, value and place (LEDGORA_UI_PROBE). The reference server
runs on this machine's loopback with its development CA, which the program is told to trust through
LEDGORA_EXTRA_CA_FILE (certificates are still checked, by Schannel's rules).
"""
import argparse
import json
import os
import re
import shutil
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

REGISTRY_KEY = r"HKCU\Software\Ledgora\Ledgora"
UNREACHABLE = "تعذر الاتصال بالخادم"


# Marks that shape how a text reads (directional isolates and marks, the stretching character) but
# are not what a person reads.
INVISIBLE = dict.fromkeys(map(ord, "\u0640\u200e\u200f\u2066\u2067\u2068\u2069\u202a\u202b\u202c\u202d\u202e"))


def plain(text):
    return text.translate(INVISIBLE).strip()


class Failure(Exception):
    pass


def wait_for(what, predicate, timeout=60.0, interval=0.25):
    """Polls predicate until it returns something true; fails naming `what` after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


def windows_path(path):
    # Wine's drive Z: is the Unix root.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# ---- the reference server ------------------------------------------------------------------------

def _der(data, at):
    """The DER item at `at`: its tag, where its content starts and where it ends."""
    tag, length, at = data[at], data[at + 1], at + 2
    if length & 0x80:
        count = length & 0x7F
        length, at = int.from_bytes(data[at:at + count], "big"), at + count
    return tag, at, at + length


def _der_items(data, start, end):
    while start < end:
        item = _der(data, start)
        yield item
        start = item[2]


def _pem_certificates(path):
    with open(path) as f:
        text = f.read()
    return [ssl.PEM_cert_to_DER_cert(block) for block in
            re.findall(r"-----BEGIN CERTIFICATE-----.*?-----END CERTIFICATE-----", text, re.S)]


EC_PUBLIC_KEY = bytes.fromhex("06072a8648ce3d0201")  # the OID 1.2.840.10045.2.1, DER-encoded


def _ec_point_size(certificate):
    """The byte size of one coordinate of the certificate's EC public key (uncompressed point); None
    for a key of another kind."""
    _, start, end = _der(certificate, 0)
    _, start, end = next(_der_items(certificate, start, end))  # the signed part
    fields = list(_der_items(certificate, start, end))
    if fields[0][0] == 0xA0:  # the explicit version
        fields = fields[1:]
    _, start, end = fields[5]  # serial, algorithm, issuer, validity, subject, then the key
    (_, algorithm_start, algorithm_end), (_, key_start, key_end) = _der_items(certificate, start, end)
    if not certificate[algorithm_start:algorithm_end].startswith(EC_PUBLIC_KEY):
        return None
    return (key_end - key_start - 2) // 2  # less the unused-bits byte and the 0x04 marker


def _ecdsa_integer_sizes(certificate):
    """The byte sizes of r and s in the certificate's ECDSA signature, leading zero bytes left out."""
    _, start, end = _der(certificate, 0)
    _, start, end = list(_der_items(certificate, start, end))[2]  # the signature's BIT STRING
    _, start, end = _der(certificate, start + 1)  # past its unused-bits byte: SEQUENCE { r, s }
    return [len(certificate[s:e].lstrip(b"\0")) for _, s, e in _der_items(certificate, start, end)]


def wine_verifies(ca_path, chain_path):
    """Whether Wine can check the server's certificates. Wine's crypt32 (8.0) takes an ECDSA signature
    whose r or s is shorter than the key's coordinates (a value with a leading zero byte, about one in
    256) for a bad signature, though OpenSSL checks it as sound: the product's handshake then fails
    with "The signature of the certificate is invalid" and the test sees "تعذر الاتصال بالخادم".
    The server's fresh CA and server certificates carry such a signature about once in 64 starts."""
    ca = _pem_certificates(ca_path)[0]
    size = _ec_point_size(ca)
    if size is None:  # not ECDSA
        return True
    return all(n == size for certificate in [ca, *_pem_certificates(chain_path)]
               for n in _ecdsa_integer_sizes(certificate))


class Server:
    # A start whose certificates Wine cannot check (wine_verifies) is made again in a fresh data folder,
    # since the server keeps the certificates it finds in its folder. Such a start is rare: ten is far
    # more than needed.
    CERTIFICATE_ATTEMPTS = 10

    def __init__(self, binary, release=3):
        for _ in range(self.CERTIFICATE_ATTEMPTS):
            self._start(binary, release)
            if wine_verifies(self.ca, os.path.join(self.dir, "dev-server.pem")):
                break
            print("the server's new certificates carry a signature Wine misreads: made again", file=sys.stderr)
            self.stop()
            self.log.close()
            shutil.rmtree(self.dir, ignore_errors=True)
        else:
            raise Failure(f"the server made no certificates Wine can check in {self.CERTIFICATE_ATTEMPTS} starts")
        self.tls = ssl.create_default_context(cafile=self.ca)

    def _start(self, binary, release):
        self.dir = tempfile.mkdtemp(prefix="ledgora-wine-server-")
        self.log = open(os.path.join(self.dir, "server.log"), "w+")
        self.process = subprocess.Popen(
            [binary, "--port", "0", "--data-dir", self.dir, "--release", str(release), "--log-level", "info"],
            stdout=self.log, stderr=subprocess.STDOUT)
        text = wait_for("the reference server to listen", lambda: self._output_has("listening on https://"), 30)
        self.ca = re.search(r"development CA: (\S+)", text).group(1)
        self.host = re.search(r"listening on https://(\S+)", text).group(1)

    def _output_has(self, marker):
        self.log.flush()
        with open(self.log.name) as f:
            text = f.read()
        return text if marker in text else None

    def post(self, path, fields):
        body = urllib.parse.urlencode(fields).encode()
        request = urllib.request.Request(f"https://{self.host}{path}", data=body, method="POST")
        with urllib.request.urlopen(request, context=self.tls, timeout=30) as reply:
            return json.loads(reply.read())

    def get(self, path, fields):
        query = urllib.parse.urlencode(fields)
        with urllib.request.urlopen(f"https://{self.host}{path}?{query}", context=self.tls, timeout=30) as reply:
            return json.loads(reply.read())

    def register(self, email, name, password):
        reply = self.post("/api/regester", {"email": email, "name": name, "password": password})
        if not reply["stat"]["regestersuccess"]:
            raise Failure(f"the server did not register {email}: {reply}")
        return str(reply["data"][0]["id"])

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()


# ---- what the program shows ----------------------------------------------------------------------

class Node:
    def __init__(self, line):
        self.depth = (len(line) - len(line.lstrip(" "))) // 2
        fields = line.strip(" ").split("\t")
        fields += [""] * (5 - len(fields))
        self.role, self.name, self.value = fields[0], fields[1], fields[2]
        x, y, w, h = (int(v) for v in fields[3].split(",")) if fields[3] else (0, 0, 0, 0)
        self.rect = (x, y, w, h)
        self.focused = fields[4] == "focused"

    def center(self):
        x, y, w, h = self.rect
        return x + w // 2, y + h // 2

    def __repr__(self):
        return f"{self.role} {self.name!r} {self.value!r} {self.rect}{' focused' if self.focused else ''}"


class Probe:
    def __init__(self, path):
        self.path = path

    def nodes(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                nodes = [Node(line.rstrip("\n")) for line in f if line.strip()]
        except FileNotFoundError:
            return []
        # Under Wine, Qt places the nodes inside the window embedded in the host's window with the
        # window's own screen position counted twice (the window itself is placed right): the
        # nodes are moved back by it, so that a click lands where the control is drawn.
        if len(nodes) > 1 and nodes[0].role == "Window":
            wx, wy = nodes[0].rect[:2]
            if (wx or wy) and nodes[1].rect[:2] == (2 * wx, 2 * wy):
                for n in nodes[1:]:
                    x, y, w, h = n.rect
                    n.rect = (x - wx, y - wy, w, h)
        return nodes

    def window(self):
        nodes = self.nodes()
        return nodes[0].rect if nodes and nodes[0].role == "Window" else None

    def texts(self):
        return [plain(t) for n in self.nodes() for t in (n.name, n.value) if t]

    def find(self, name, role=None):
        """The last node shown with this name (the topmost: dialogs and sheets come last)."""
        found = None
        nodes = self.nodes()
        wx, wy, ww, wh = nodes[0].rect if nodes and nodes[0].role == "Window" else (0, 0, 1 << 30, 1 << 30)
        for node in nodes:
            x, y, w, h = node.rect
            # A node drawn outside the window (a closed drawer) is not on screen.
            shown = w > 0 and x + w > wx and y + h > wy and x < wx + ww and y < wy + wh
            if plain(node.name) == plain(name) and (role is None or node.role == role) and shown:
                found = node
        return found

    def wait_text(self, text, timeout=60.0):
        return wait_for(f"{text!r} on screen", lambda: any(plain(text) == t for t in self.texts()) or None,
                        timeout)

    def wait_gone(self, name, timeout=60.0):
        return wait_for(f"{name!r} to go", lambda: self.find(name) is None, timeout)

    STEADY_SECONDS = 0.75

    def wait_steady(self, what, pick, timeout=60.0):
        """The node pick() returns once it lies wholly inside the window and has stayed put for
        STEADY_SECONDS (a screen, drawer or dialog sliding in moves its nodes for a moment; on a
        loaded machine the animation's frames can come a few hundred milliseconds apart, so two equal
        looks are not enough)."""
        seen = [None, 0.0]  # the node's place, and since when it has been there

        def settled():
            node = pick()
            window = self.window()
            if node and window:
                x, y, w, h = node.rect
                wx, wy, ww, wh = window
                if x < wx or y < wy or x + w > wx + ww or y + h > wy + wh:
                    node = None
            now = time.monotonic()
            if not node or seen[0] != node.rect:
                seen[0], seen[1] = (node.rect if node else None), now
                return None
            return node if now - seen[1] >= self.STEADY_SECONDS else None

        return wait_for(what, settled, timeout)

    def wait_node(self, name, role=None, timeout=60.0):
        """The node named so, once it is inside the window and steady (wait_steady)."""
        return self.wait_steady(f"a node {name!r}", lambda: self.find(name, role), timeout)

    def editable_fields(self):
        return [n for n in self.nodes() if n.role == "EditableText" and n.rect[2] > 0]

    def dump(self):
        return "\n".join(repr(n) for n in self.nodes())


class Desktop:
    """Keys and clicks through the X server, as a person's keyboard and mouse."""

    def click(self, node):
        x, y = node.center()
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)

    def type(self, text):
        if text.isascii():
            subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
            return
        # Wine reads letters xdotool types through keys it maps for a moment as the keys' usual
        # letters; other text is pasted, as a person pastes a name copied from elsewhere.
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)
        wait_for("the text on the clipboard", lambda: subprocess.run(
            ["xclip", "-o", "-selection", "clipboard"], capture_output=True).stdout == text.encode(), 10)
        # The program reads the clipboard while it handles Ctrl+V, before any key sent after it.
        self.key("ctrl+v")

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], check=True)


def near(pixel, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def pixels(path, rect):
    """The RGB pixels of rect in a screenshot."""
    x, y, w, h = rect
    ppm = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "ppm:-"],
                         check=True, capture_output=True).stdout
    # P6\nW H\n255\n then the bytes
    header = ppm.split(b"\n", 3)
    data = header[3]
    return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]


# ---- the program ---------------------------------------------------------------------------------

class Product:
    def __init__(self, exe, server_host, ca, workdir, extra_env=None):
        self.exe = exe
        self.probe = Probe(os.path.join(workdir, "probe.txt"))
        if os.path.exists(self.probe.path):
            os.remove(self.probe.path)
        env = dict(os.environ)
        env.update({
            "LEDGORA_BACKEND_HOST": server_host,
            "LEDGORA_EXTRA_CA_FILE": windows_path(ca),
            "LEDGORA_UI_PROBE": windows_path(self.probe.path),
        })
        env.update(extra_env or {})
        # Direct3D 11 fails under Wine (its HLSL compiler rejects Qt's shaders); on real Windows Qt
        # keeps its own choice. Wine passes no QT_ variable from the Unix environment to a Windows
        # program, so Qt's are set in the user's Windows environment (the registry).
        windows_environment("QT_QUICK_BACKEND", "software")
        # A window program's messages (the error log among them) go to the debugger, which nobody
        # reads here; on stderr they reach program.log, which a failed case prints.
        windows_environment("QT_FORCE_STDERR_LOGGING", "1")
        self.log = open(os.path.join(workdir, "program.log"), "a")
        self.process = subprocess.Popen(["wine", exe], env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                        cwd=workdir)
        wait_for("the program's window to show its first screen", lambda: self.probe.nodes(), 120)

    def close(self):
        """Closes the main window as a person does (Alt+F4) and returns the exit code."""
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Ledgora$", "windowfocus", "--sync"],
                       check=False, capture_output=True, timeout=30)
        Desktop().key("alt+F4")
        try:
            return self.process.wait(60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the program did not end after its window was closed")


def windows_environment(name, value):
    subprocess.run(["wine", "reg", "add", r"HKCU\Environment", "/v", name, "/t", "REG_SZ", "/d", value, "/f"],
                   check=True, capture_output=True)


def registry_value(name, key=REGISTRY_KEY):
    """A string value under key as Windows holds it (reg query would print it in the console's code
    page; an export is UTF-16); None when the key or the value is not there."""
    with tempfile.TemporaryDirectory() as folder:
        exported = os.path.join(folder, "key.reg")
        done = subprocess.run(["wine", "reg", "export", key, windows_path(exported), "/y"],
                              capture_output=True)
        if done.returncode != 0 or not os.path.exists(exported):
            return None
        with open(exported, encoding="utf-16") as f:
            text = f.read()
    match = re.search(rf'^"{re.escape(name)}"="((?:[^"\\]|\\.)*)"', text, re.M)
    return re.sub(r"\\(.)", r"\1", match.group(1)) if match else None


def clear_preferences():
    subprocess.run(["wine", "reg", "delete", REGISTRY_KEY, "/f"], capture_output=True)


# ---- the cases -----------------------------------------------------------------------------------

class Case:
    def __init__(self, args):
        self.args = args
        self.work = args.work
        self.desktop = Desktop()
        os.makedirs(args.shots, exist_ok=True)
        clear_preferences()

    def shot(self, name):
        path = os.path.join(self.args.shots, f"{self.args.case}-{name}.png")
        self.desktop.screenshot(path)
        return path

    def start(self, server, extra_env=None, exe=None):
        return Product(exe or self.args.exe, server.host, server.ca, self.work, extra_env)

    def log_in(self, product, email, password):
        probe = product.probe
        button = probe.wait_node("تسجيل الدخول")
        fields = wait_for("the e-mail and password fields", lambda: probe.editable_fields()[:2]
                          if len(probe.editable_fields()) >= 2 else None)
        # The keyboard only: click into the e-mail field once, type, Tab to the password, type,
        # then the button.
        self.desktop.click(fields[0])
        wait_for("the e-mail field to take the focus", lambda: probe.editable_fields()[0].focused or None, 10)
        self.desktop.type(email)
        self.desktop.key("Tab")
        wait_for("the password field to take the focus", lambda: probe.editable_fields()[1].focused or None, 10)
        self.desktop.type(password)
        self.desktop.click(button)


LOGIN_NOTICE = "لانشاء حساب او انشاء كلمة سر جديدة يجب تحميل التطبيق علي الاندرويد"


def check_login_drawn(case, product, shot_name):
    """The window draws the desktop login screen: the filled teal button with its light label and the
    notice's Arabic text. Keeps the screenshot for a person."""
    probe = product.probe
    notice = probe.wait_node(LOGIN_NOTICE)
    button = probe.wait_node("تسجيل الدخول")
    path = case.shot(shot_name)
    # A window left blank, or a label never drawn, fails here.
    inside = pixels(path, button.rect)
    teal = sum(1 for p in inside if near(p, (0x25, 0x6D, 0x85)))
    light = sum(1 for p in inside if min(p) > 200)
    if teal < len(inside) // 3 or light < 20:
        raise Failure(f"the login button is not drawn as a filled teal button with its label "
                      f"({teal} teal and {light} light of {len(inside)} pixels)")
    # The notice's pale Arabic text on the card: drawn, with its ink spread over the line.
    ink = pixels(path, notice.rect)
    light = sum(1 for p in ink if min(p) > 180)
    if light < 300:
        raise Failure(f"the notice's Arabic text is not drawn ({light} light pixels)")


def case_arguments(cases):
    """The arguments every case takes: which one, the reference server, where screenshots go."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--case", required=True, choices=sorted(cases))
    parser.add_argument("--server", required=True)
    parser.add_argument("--shots", required=True)
    return parser


def run_case(cases, args):
    """Runs args.case in a fresh work folder; on a failure prints what the program showed and logged."""
    args.work = tempfile.mkdtemp(prefix=f"ledgora-wine-{args.case}-")
    try:
        cases[args.case](args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        for name in ("probe.txt", "program.log"):
            path = os.path.join(args.work, name)
            if os.path.exists(path):
                print(f"---- {name}", file=sys.stderr)
                print(open(path, encoding="utf-8", errors="replace").read()[-6000:], file=sys.stderr)
        sys.exit(1)
    shutil.rmtree(args.work, ignore_errors=True)
    print(f"{args.case}: passed")
