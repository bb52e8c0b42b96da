#!/usr/bin/env python3
"""Hostile loads against a ledgora-server on loopback, with a normal client measuring meanwhile.

    attack.py PORT CA_FILE SERVER_PID

Run by attack.sh, which starts the server. Every attack is bounded in time and in sockets. While
each runs, a separate process (a normal client) times GET /api/update and a small ledger read
over two kept-alive connections, and samples the server's resident memory. Prints one row per
attack: the normal client's p99 and worst latency, its failures, and the server's peak RSS,
against the goals (p99 <= 100 ms, RSS <= 300 MB). The idle attack also reports what each idle
connection costs the server (its resident memory with all of them open and past their request,
less what it was before, per connection) against the goal of 25 KB.
"""
import asyncio
import http.client
import json
import multiprocessing
import os
import resource
import ssl
import sys
import time
import urllib.parse

HOST = "127.0.0.1"
GOAL_P99_MS = 100.0
GOAL_RSS_MB = 300.0
GOAL_IDLE_KB = 25.0


def tls_context(ca):
    context = ssl.create_default_context(cafile=ca)
    context.check_hostname = False  # the certificate names localhost; we dial 127.0.0.1
    return context


def form(fields):
    return urllib.parse.urlencode(fields)


def call(connection, method, path, fields=None):
    body = form(fields) if fields and method == "POST" else None
    if fields and method == "GET":
        path += "?" + form(fields)
    headers = {"Content-Type": "application/x-www-form-urlencoded; charset=utf-8"} if body else {}
    connection.request(method, path, body=body, headers=headers)
    reply = connection.getresponse()
    data = reply.read()
    return reply.status, data


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def open_sockets(pid):
    """The server's sockets: its listening one and its connections, not the files it opens meanwhile
    (each I/O thread opens the SQLite database for its reads in place when it first serves one)."""
    count = 0
    for descriptor in os.listdir(f"/proc/{pid}/fd"):
        try:
            if os.readlink(f"/proc/{pid}/fd/{descriptor}").startswith("socket:"):
                count += 1
        except OSError:
            pass  # closed meanwhile
    return count


def probe(port, ca, pid, party, stop, results):
    """The normal client: two kept-alive connections, one request every 20 ms each way."""
    context = tls_context(ca)
    update = http.client.HTTPSConnection(HOST, port, context=context, timeout=30)
    reader = http.client.HTTPSConnection(HOST, port, context=context, timeout=30)
    latencies, failures, peak = {"/api/update": [], "/api/getcus_mon": []}, 0, 0.0
    while not stop.is_set():
        for connection, path, fields in ((update, "/api/update", None),
                                         (reader, "/api/getcus_mon", {"id_custmer": party})):
            started = time.monotonic()
            try:
                status, _ = call(connection, "GET", path, fields)
                if status != 200:
                    failures += 1
            except Exception:
                failures += 1
                connection.close()
            latencies[path].append((time.monotonic() - started) * 1000.0)
        peak = max(peak, rss_mb(pid))
        time.sleep(0.02)
    results.put((latencies, failures, peak))


def percentile(values, share):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


async def open_tls(port, context):
    return await asyncio.open_connection(HOST, port, ssl=context, server_hostname="localhost")


async def slowloris(port, context, sockets=1000, seconds=12):
    """Sockets that send their headers one byte a second and never finish them."""
    writers, connecting = [], asyncio.Semaphore(50)

    async def one():
        try:
            async with connecting:  # handshakes a few at a time; the trickling runs all at once
                _, writer = await open_tls(port, context)
        except Exception:
            return
        writers.append(writer)
        writer.write(b"GET /api/update HTTP/1.1\r\nHost: x\r\n")
        deadline = time.monotonic() + seconds
        try:
            while time.monotonic() < deadline:
                writer.write(b"X")
                await writer.drain()
                await asyncio.sleep(1)
        except Exception:
            pass  # cut off by the server: the expected outcome

    await asyncio.gather(*(one() for _ in range(sockets)))
    for writer in writers:
        writer.close()
    return f"{len(writers)} opened, slow ones cut off by the server"


async def idle_keepalive(port, context, pid, costs, sockets=10000, hold=5):
    """Connections that make one request and then sit idle, kept alive."""
    opened, limit = [], asyncio.Semaphore(100)
    request = b"GET /api/update HTTP/1.1\r\nHost: x\r\n\r\n"

    async def one():
        async with limit:
            try:
                reader, writer = await open_tls(port, context)
                writer.write(request)
                await writer.drain()
                await reader.readuntil(b'{"status"')
                opened.append(writer)
            except Exception:
                pass

    # The baseline is the lowest reading over a little more than the server's 5 s trimming period:
    # heap that was freed before (by the seeding or the attack before this one) but not given back
    # yet would be reused by these connections and left out of their cost.
    before = rss_mb(pid)
    for _ in range(22):
        await asyncio.sleep(0.25)
        before = min(before, rss_mb(pid))
    sockets_before = open_sockets(pid)
    await asyncio.gather(*(one() for _ in range(sockets)))
    # Divided by the connections the server holds at the time (its sockets), not by those that
    # were opened: one cut off meanwhile would flatter the figure, and so would counting its other
    # descriptors. The highest reading while they sit idle counts (the verdict's), not only the
    # last, which follows the server's own trimming and shows what they keep once the handshakes'
    # freed memory has been given back.
    after, held = rss_mb(pid), open_sockets(pid) - sockets_before
    for _ in range(hold * 4):
        await asyncio.sleep(0.25)
        after = max(after, rss_mb(pid))
    held = min(held, open_sockets(pid) - sockets_before)
    settled = rss_mb(pid)
    for writer in opened:
        writer.close()
    per_connection = (after - before) * 1024.0 / max(1, held)
    settled_per_connection = (settled - before) * 1024.0 / max(1, held)
    costs.append((held, before, after, per_connection, settled_per_connection))
    return (f"{len(opened)} of {sockets} connections made a request, {held} held by the server at once; "
            f"RSS {before:.0f} -> {after:.0f} MB, {per_connection:.1f} KB each "
            f"({settled_per_connection:.1f} KB after {hold} s)")


async def registrations(port, context, count=200):
    """Concurrent registrations: argon2 work the server must keep off the other routes."""
    created = refused = 0

    async def one(i):
        nonlocal created, refused
        try:
            reader, writer = await open_tls(port, context)
            body = form({"email": f"flood-{os.getpid()}-{i}@example.com", "name": "n", "password": "p" * 12}).encode()
            writer.write(b"POST /api/regester HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                         b"Content-Type: application/x-www-form-urlencoded\r\n"
                         + f"Content-Length: {len(body)}\r\n\r\n".encode() + body)
            await writer.drain()
            reply = await reader.read()
            writer.close()
            if b'"regestersuccess":true' in reply:
                created += 1
            else:
                refused += 1
        except Exception:
            refused += 1

    await asyncio.gather(*(one(i) for i in range(count)))
    return f"{created} created, {refused} refused at once (hashing queue full)"


async def large_reads(port, context, party, user, rounds=5, readers=8):
    """8 concurrent reads of a large ledger; an entry added before each round makes it anew."""
    total = 0
    request = f"GET /api/getcus_mon?id_custmer={party} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n".encode()

    async def one(gzip):
        nonlocal total
        reader, writer = await open_tls(port, context)
        writer.write(request + (b"Accept-Encoding: gzip\r\n" if gzip else b"") + b"\r\n")
        await writer.drain()
        total += len(await reader.read())
        writer.close()

    connection = http.client.HTTPSConnection(HOST, port, context=context, timeout=60)
    for round_ in range(rounds):
        call(connection, "POST", "/api/cust_mon",
             {"detels": "round", "mone_cunt": str(round_), "id_custmer": party, "id_user": user})
        await asyncio.gather(*(one(i % 2 == 0) for i in range(readers)))
    return f"{rounds * readers} reads, {total / rounds / readers / 1e6:.1f} MB each on average"


def seed(port, context):
    """One account, a small ledger for the normal client and a large one for the reads."""
    connection = http.client.HTTPSConnection(HOST, port, context=context, timeout=60)
    _, data = call(connection, "POST", "/api/regester",
                   {"email": f"attack-{os.getpid()}@example.com", "name": "n", "password": "secret"})
    user = str(json.loads(data)["data"][0]["id"])

    def party(name):
        _, data = call(connection, "POST", "/api/addcust",
                       {"name": name, "date_": "", "address": "", "phone": "", "id_user": user})
        return str(json.loads(data)["data"][0]["id"])

    small, large = party("small"), party("large")
    for i in range(20):
        call(connection, "POST", "/api/cust_mon", {"detels": "x", "mone_cunt": str(i), "id_custmer": small, "id_user": user})
    details = ("دفتر ديون " * 200)[:2000]  # the longest details allowed, two bytes a character
    for i in range(int(os.environ.get("LEDGORA_ATTACK_ENTRIES", "2000"))):
        call(connection, "POST", "/api/cust_mon",
             {"detels": details, "mone_cunt": str(i), "id_custmer": large, "id_user": user})
    return user, small, large


def main():
    port, ca, pid = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    context = tls_context(ca)
    print("seeding: 1 account, a 20-entry ledger and a large one ...", flush=True)
    user, small, large = seed(port, context)

    # LEDGORA_ATTACK_SCALE (default 1) scales the socket counts, for a quick look on a small machine.
    scale = float(os.environ.get("LEDGORA_ATTACK_SCALE", "1"))
    slow, idle, flood = int(1000 * scale), int(10000 * scale), int(200 * scale)
    idle_costs = []
    attacks = [
        (f"{slow} slowloris sockets", lambda: slowloris(port, context, slow)),
        (f"{idle} idle keep-alive connections", lambda: idle_keepalive(port, context, pid, idle_costs, idle)),
        (f"{flood} concurrent registrations", lambda: registrations(port, context, flood)),
        ("8 concurrent reads of a large ledger", lambda: large_reads(port, context, large, user)),
    ]
    # LEDGORA_ATTACKS (e.g. "4" or "1,2") runs only those attacks, by number.
    chosen = os.environ.get("LEDGORA_ATTACKS")
    if chosen:
        attacks = [attacks[int(n) - 1] for n in chosen.split(",")]
    rows = []
    for name, attack in attacks:
        stop, results = multiprocessing.Event(), multiprocessing.Queue()
        watcher = multiprocessing.Process(target=probe, args=(port, ca, pid, small, stop, results))
        watcher.start()
        time.sleep(0.5)
        started = time.monotonic()
        try:
            outcome = asyncio.run(asyncio.wait_for(attack(), timeout=120))
        except asyncio.TimeoutError:
            outcome = "stopped at its 120 s bound (the attacking client was too slow to finish)"
        seconds = time.monotonic() - started
        stop.set()
        latencies, failures, peak = results.get()
        watcher.join()
        both = latencies["/api/update"] + latencies["/api/getcus_mon"]
        rows.append((name, seconds, percentile(latencies["/api/update"], 0.99),
                     percentile(latencies["/api/getcus_mon"], 0.99), percentile(both, 0.99), max(both),
                     failures, peak, outcome))
        print(f"  {name}: {outcome}", flush=True)

    print()
    print("p99 of the normal client's /api/update, of its ledger read, of both; its worst; its failures;")
    print(f"the server's peak RSS. Goals: p99 <= {GOAL_P99_MS:.0f} ms, RSS <= {GOAL_RSS_MB:.0f} MB.")
    print(f"{'attack':38} {'s':>5} {'update':>7} {'ledger':>7} {'p99 ms':>7} {'max ms':>7} {'fail':>5} {'RSS MB':>7}")
    for name, seconds, update, ledger, p99, worst, failures, peak, _ in rows:
        verdict = "met" if p99 <= GOAL_P99_MS and peak <= GOAL_RSS_MB and failures == 0 else "MISSED"
        print(f"{name:38} {seconds:5.1f} {update:7.1f} {ledger:7.1f} {p99:7.1f} {worst:7.1f} {failures:5d} {peak:7.0f}  {verdict}")
    for count, before, after, per_connection, settled in idle_costs:
        verdict = "met" if per_connection <= GOAL_IDLE_KB else "MISSED"
        print(f"idle connections: {count} held by the server after a request each, RSS {before:.0f} -> {after:.0f} MB, "
              f"{per_connection:.1f} KB per connection at most, {settled:.1f} KB at the end "
              f"(goal <= {GOAL_IDLE_KB:.0f} KB)  {verdict}")


if __name__ == "__main__":
    main()
