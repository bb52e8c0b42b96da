#!/usr/bin/python3
"""The real Windows product under Wine, used as a person would, against the reference server
(wine_ui.py says how the program is driven and read).

    product_test.py --case NAME --exe dist/ledgora.exe --server ledgora-server --shots DIR
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from wine_ui import (UNREACHABLE, Case, Failure, Server, case_arguments, check_login_drawn, plain,  # noqa: E402
                     registry_value, run_case, wait_for)


def case_login_screen(args):
    """The window draws the desktop login screen: the card and the Arabic texts, right to left."""
    c = Case(args)
    server = Server(args.server)
    try:
        product = c.start(server)
        check_login_drawn(c, product, "login")
        if product.close() != 0:
            raise Failure("closing the window did not end with exit code 0")
    finally:
        server.stop()


EMAIL, NAME, PASSWORD = "trader@example.com", "تاجر الاختبار", "secret-pass-1"


def log_in_fresh_account(c, server, product):
    user_id = server.register(EMAIL, NAME, PASSWORD)
    c.log_in(product, EMAIL, PASSWORD)
    return user_id


def differ(first, second):
    """Whether two screenshots differ in more than a few pixels (ImageMagick prints how many)."""
    done = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True)
    return float(done.stderr.split()[0]) > 50


def wait_for_cards_to_play(c):
    """The home cards' animations play: the window, looked at again and again, comes to differ from
    a first look at it (nothing else on the home screen moves). Their still pictures, shown where the
    animation player is missing, never change."""
    first = c.shot("home-a")
    wait_for("the home cards' animations to play", lambda: differ(first, c.shot("home-b")), 30)


def case_keyboard_login(args):
    """Typing the e-mail and password with the keyboard and pressing the button logs in; home shows
    the user's name and both counts, and its cards' animations play; the registry holds the id and the
    name."""
    c = Case(args)
    server = Server(args.server)
    try:
        product = c.start(server)
        user_id = log_in_fresh_account(c, server, product)
        probe = product.probe
        probe.wait_text(NAME)
        probe.wait_node("العملاء")
        probe.wait_node("الموردين")
        # Both counts read from the backend: a new account has no parties.
        wait_for("both counts", lambda: sum(1 for t in probe.texts() if t == "0") >= 2 or None, 30)
        c.shot("home")
        wait_for_cards_to_play(c)
        if registry_value("id") != user_id or registry_value("name") != NAME:
            raise Failure(f"the registry holds id {registry_value('id')!r} and name {registry_value('name')!r}")
        if product.close() != 0:
            raise Failure("closing the window did not end with exit code 0")
    finally:
        server.stop()


def case_customer_ledger(args):
    """A customer added through its sheet; in its ledger a debt of 150 and a repayment of 300 show
    the backend's totals 150 / 300 / -150; back in the list the row shows -150."""
    c = Case(args)
    server = Server(args.server)
    try:
        product = c.start(server)
        log_in_fresh_account(c, server, product)
        probe, desktop = product.probe, c.desktop
        desktop.click(probe.wait_node("العملاء"))
        desktop.click(probe.wait_node("اضافه"))
        button = probe.wait_node("اضافه العميل")
        fields = wait_for("the sheet's three fields", lambda: probe.editable_fields()[-3:]
                          if len(probe.editable_fields()) >= 3 else None)
        desktop.click(fields[0])
        desktop.type("محمد علي")
        desktop.key("Tab")
        desktop.type("+966 55 987 6543")
        desktop.key("Tab")
        desktop.type("الرياض")
        desktop.click(button)
        probe.wait_text("تم اضافه العميل بنجاح")
        desktop.click(probe.wait_node("حسنا"))
        row = probe.wait_node("محمد علي")
        c.shot("customers")
        # The row's actions: the context menu, as on the keyboard (the swipe is for touch).
        x, y = row.center()
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "3"], check=True)
        desktop.click(probe.wait_node("اداره الديون"))
        for kind, amount, button_text in (("اضافه دين", "150", "اضافه دين"), ("اضافه سداد", "300", "اضافه سداد")):
            desktop.click(probe.wait_node(kind))
            fields = wait_for("the entry sheet's two fields", lambda: probe.editable_fields()[-2:]
                              if len(probe.editable_fields()) >= 2 else None)
            desktop.click(fields[0])
            desktop.type("بضاعة")
            desktop.key("Tab")
            desktop.type(amount)
            desktop.key("Return")
            probe.wait_text(f"{amount} جنيها")
        for total in ("اجمالي الديون : 150", "اجمالي السداد : 300", "صافي الديون : -150"):
            probe.wait_text(total)
        c.shot("ledger")
        desktop.key("Escape")
        probe.wait_node("محمد علي")
        probe.wait_text("-150")
        if product.close() != 0:
            raise Failure("closing the window did not end with exit code 0")
    finally:
        server.stop()


def case_login_kept(args):
    """The next start opens on home (the registry kept the login); after logging out it opens on login."""
    c = Case(args)
    server = Server(args.server)
    try:
        product = c.start(server)
        log_in_fresh_account(c, server, product)
        product.probe.wait_text(NAME)
        if product.close() != 0:
            raise Failure("closing the window did not end with exit code 0")

        product = c.start(server)
        product.probe.wait_text(NAME)
        c.desktop.click(product.probe.wait_node("القائمة"))
        c.desktop.click(product.probe.wait_node("تسجيل الخروج"))
        product.probe.wait_node("تسجيل الدخول")
        if product.close() != 0:
            raise Failure("closing the window did not end with exit code 0")

        product = c.start(server)
        product.probe.wait_node("تسجيل الدخول")
        if product.probe.find(NAME):
            raise Failure("a start after logging out did not open on the login screen")
        product.close()
    finally:
        server.stop()


def case_update_offer(args):
    """The update offer's button reaches the URL launcher plug-in with the download page: Wine's shell
    hands the address to its browser command, here a recorder."""
    c = Case(args)
    server = Server(args.server, release=99)
    try:
        record = os.path.join(c.work, "opened.txt")
        recorder = os.path.join(c.work, "browser.sh")
        with open(recorder, "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{record}'\n")
        os.chmod(recorder, 0o755)
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "/t", "REG_SZ",
                        "/d", recorder, "/f"], check=True, capture_output=True)
        product = c.start(server)
        log_in_fresh_account(c, server, product)
        product.probe.wait_text(NAME)
        # The offer's button: the second "تحديث" on screen (home has one), once the dialog's entrance
        # has ended and the button stays put.

        def offer_button():
            buttons = [n for n in product.probe.nodes() if plain(n.name) == "تحديث" and n.rect[2] > 0][1:]
            return buttons[-1] if buttons else None

        button = product.probe.wait_steady("the update offer", offer_button)
        c.shot("update-offer")
        c.desktop.click(button)
        opened = wait_for("the download page to be opened", lambda: os.path.exists(record) and open(record).read(), 30)
        if args.download_url not in opened:
            raise Failure(f"the launcher opened {opened!r}, not {args.download_url}")
        product.close()
    finally:
        subprocess.run(["wine", "reg", "delete", r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "/f"],
                       capture_output=True)
        server.stop()


def case_unreachable_backend(args):
    """With the backend unreachable, logging in shows the error dialog, as on Linux."""
    c = Case(args)
    server = Server(args.server)
    server.stop()  # its port is now closed
    product = c.start(server)
    c.log_in(product, EMAIL, PASSWORD)
    product.probe.wait_text(UNREACHABLE)
    c.shot("unreachable")
    product.close()


CASES = {
    "login_screen": case_login_screen,
    "keyboard_login": case_keyboard_login,
    "customer_ledger": case_customer_ledger,
    "login_kept": case_login_kept,
    "update_offer": case_update_offer,
    "unreachable_backend": case_unreachable_backend,
}


def main():
    parser = case_arguments(CASES)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--download-url", default="https://ledgora.example/download")
    run_case(CASES, parser.parse_args())


if __name__ == "__main__":
    main()
