#!/usr/bin/env python3
"""Runs the example as a player would: it fetches a text from a loopback server, the Right
arrow held while Space beeps moves the ship right, and Escape ends it cleanly.

    helloTest.py path/to/hello      (under a display, with xdotool installed)
"""
import http.server
import queue
import subprocess
import sys
import threading
import time

GREETING = b"Hello from the loopback server\n"
START_X, START_Y = 320, 180


class Greeter(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path != "/greeting.txt":
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(GREETING)))
        self.end_headers()
        self.wfile.write(GREETING)

    def log_message(self, *args):
        pass


class Run:
    """The program's output lines as they come, read beside the test."""

    def __init__(self, command):
        self.proc = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def wait_for(self, what, test, seconds=60):
        """The first line (already seen or still to come) that passes the test."""
        deadline = time.monotonic() + seconds
        while True:
            for line in self.seen:
                if test(line):
                    return line
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                fail(f"no {what} within {seconds} s", self)
            if line is None:
                fail(f"the program ended before {what}", self)
            self.seen.append(line)


def fail(message, run):
    print(f"FAIL: {message}; output so far:", *run.seen, sep="\n  ")
    run.proc.kill()
    sys.exit(1)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, stdout=subprocess.DEVNULL)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Greeter)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_port}/greeting.txt"

    # The frame limit only stops a run that the keys below never reach.
    run = Run([sys.argv[1], "--url", url, "--frames", "36000"])
    run.wait_for("first frame", lambda l: l == "running")
    fetched = run.wait_for("fetch", lambda l: l.startswith("fetched") or l.startswith("the fetch"))
    if fetched != "fetched: " + GREETING.decode().strip():
        fail(f"fetched the wrong text: {fetched!r}", run)

    xdotool("search", "--sync", "--name", "^Ambrel example$", "windowfocus", "--sync")
    # The beep shows that a frame has seen Space, and Right went down before it: that frame
    # moved the ship with Right held.
    xdotool("keydown", "Right")
    xdotool("key", "space")
    run.wait_for("beep", lambda l: l == "beep")
    xdotool("keyup", "Right")
    xdotool("key", "Escape")
    last = run.wait_for("final position", lambda l: l.startswith("ship at "))
    try:
        code = run.proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        fail("the program did not end after Escape", run)
    x, y = (float(v) for v in last.split()[2:4])
    if code != 0 or not x > START_X or y != START_Y:
        fail(f"exit code {code}, ship at ({x}, {y}): expected 0 and right of ({START_X}, {START_Y})", run)
    print("\n".join(run.seen))


if __name__ == "__main__":
    main()
