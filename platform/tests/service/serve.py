"""Starts the local test service on a loopback port and prints "port N".

It stops when its standard input closes (the test that started it ended)
or on SIGTERM.
"""

import signal
import sys
import threading

import api


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 0
    server = api.make_server(port)
    print("port %d" % server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))
    try:
        sys.stdin.read()
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
