#!/usr/bin/python3
"""A session bus that answers slowly: a proxy between clients and a real bus daemon that passes
what clients send at once and what the bus sends back DELAY seconds late (order kept), as a bus
on a loaded machine answers. With HOLD, a client's request for the name
org.freedesktop.ScreenSaver also holds back everything the bus sends that client for HOLD
seconds from then: the answer comes later than a client's usual 25 s wait, though the bus gave
the name at once. Prints its address (unix:path=LISTEN) on standard output once it listens, then
serves until killed.
Usage: slow_bus_proxy.py LISTEN_PATH BUS_PATH DELAY_SECONDS [HOLD_SECONDS]"""
import collections
import socket
import sys
import threading
import time

listen_path, bus_path, delay = sys.argv[1], sys.argv[2], float(sys.argv[3])
hold = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0


class Hold:
    """Until when one client's answers are held back (0: not held)."""

    def __init__(self):
        self.until = 0.0

    def note(self, chunk):
        # A request for the name is one message, which a client writes at once.
        if hold and b"RequestName" in chunk and b"org.freedesktop.ScreenSaver" in chunk:
            if not self.until:
                self.until = time.monotonic() + hold


def pump(source, sink, late, held=None, watch=None):
    # Each chunk leaves `late` seconds after it came; a queue keeps the order and lets chunks that
    # came close together leave close together.
    queue = collections.deque()
    ready = threading.Condition()
    done = []

    def send():
        while True:
            with ready:
                while not queue and not done:
                    ready.wait()
                if not queue:
                    break
                due, chunk = queue.popleft()
            time.sleep(max(0.0, due - time.monotonic()))
            try:
                sink.sendall(chunk)
            except OSError:
                break
        try:
            sink.shutdown(socket.SHUT_WR)
        except OSError:
            pass

    sender = threading.Thread(target=send, daemon=True)
    sender.start()
    while True:
        try:
            chunk = source.recv(65536)
        except OSError:
            chunk = b""
        if watch and chunk:
            watch.note(chunk)
        with ready:
            if not chunk:
                done.append(True)
                ready.notify()
                break
            due = time.monotonic() + late
            if held:
                due = max(due, held.until)
            queue.append((due, chunk))
            ready.notify()


def serve(client):
    bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        bus.connect(bus_path)
    except OSError:
        client.close()
        return
    held = Hold()
    threading.Thread(target=pump, args=(client, bus, 0.0, None, held), daemon=True).start()
    threading.Thread(target=pump, args=(bus, client, delay, held), daemon=True).start()


server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(listen_path)
server.listen(64)
print("unix:path=" + listen_path, flush=True)
while True:
    connection, _ = server.accept()
    serve(connection)
