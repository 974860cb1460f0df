#!/usr/bin/env python3
"""The test store server: answers the reader's store requests on 127.0.0.1.

Serves the files of --root by path. GET /_control?... sets the answer of the
next store request (status, cookie, body, stall, short=N to cut the body,
size=N to announce another Content-Length, rate=N to send the body at N
bytes a second, as a slow network does), or with path=P of the next
request for that path; GET /_log returns the log, one JSON object a request
(request line and headers in the order sent). With --tls-cert and --tls-key
it speaks HTTPS only; GET /_control?handshake=stall then makes it accept
every later connection and never answer its handshake (a store that hangs
while the reader connects). The
server stops by itself after --max-requests requests or --lifetime seconds.
Standard library only.
"""
import argparse
import json
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class StoreState:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.log = []
        self.plans = []
        self.count = 0
        self.stall_handshake = False

    def take_plan(self, path):
        for i, plan in enumerate(self.plans):
            if plan.get("path", path) == path:
                return self.plans.pop(i)
        return {}


class StoreHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        state = self.server.state
        with state.lock:
            state.count += 1
            if state.count >= self.server.max_requests:
                threading.Thread(target=self.server.shutdown, daemon=True).start()
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/_control":
            plan = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
            with state.lock:
                if plan.get("handshake") == "stall":
                    state.stall_handshake = True
                else:
                    state.plans.append(plan)
            self.answer(200, b"ok")
            return
        if url.path == "/_log":
            with state.lock:
                body = "\n".join(json.dumps(entry) for entry in state.log).encode()
            self.answer(200, body)
            return
        if url.path == "/_reset":
            with state.lock:
                state.log = []
                state.plans = []
            self.answer(200, b"ok")
            return
        with state.lock:
            state.log.append({"line": self.requestline, "headers": [[k, v] for k, v in self.headers.items()]})
            plan = state.take_plan(url.path)
        self.serve_store(url, plan)

    def serve_store(self, url, plan):
        status = int(plan.get("status", "200"))
        headers = []
        if "cookie" in plan:
            headers.append(("Set-Cookie", plan["cookie"]))
        if "location" in plan:
            headers.append(("Location", plan["location"]))
        if "body" in plan:
            body = plan["body"].encode("latin-1")
        else:
            name = urllib.parse.unquote(url.path).lstrip("/")
            path = os.path.realpath(os.path.join(self.server.state.root, name))
            if not path.startswith(self.server.state.root + os.sep) or not os.path.isfile(path):
                self.answer(404, b"not found", headers)
                return
            with open(path, "rb") as f:
                body = f.read()
        if "stall" in plan:
            time.sleep(float(plan["stall"]))
        length = int(plan.get("size", len(body)))
        sent = body[: int(plan["short"])] if "short" in plan else body
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(length))
        self.end_headers()
        try:
            if "rate" in plan:
                # Tenths of a second, each its share of the body.
                step = max(1, int(float(plan["rate"]) / 10))
                for at in range(0, len(sent), step):
                    self.wfile.write(sent[at:at + step])
                    self.wfile.flush()
                    if at + step < len(sent):
                        time.sleep(0.1)
            else:
                self.wfile.write(sent)
                self.wfile.flush()
        except OSError:
            return
        if len(sent) < length:
            self.close_connection = True


class StoreServer(ThreadingHTTPServer):
    """Wraps each connection in TLS in its own thread, so that a client that
    stalls its handshake holds up only itself."""

    tls_context = None

    def finish_request(self, request, client_address):
        if self.tls_context is not None:
            if self.state.stall_handshake:
                # Holds the connection open, reading nothing, until the
                # client gives up or the server ends.
                try:
                    request.recv(1, socket.MSG_PEEK)
                    while request.recv(65536):
                        pass
                except OSError:
                    pass
                return
            try:
                request = self.tls_context.wrap_socket(request, server_side=True)
            except (OSError, ssl.SSLError):
                return
        super().finish_request(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--max-requests", type=int, default=2000)
    parser.add_argument("--lifetime", type=float, default=300)
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    args = parser.parse_args()
    server = StoreServer(("127.0.0.1", 0), StoreHandler)
    if args.tls_cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls_cert, args.tls_key)
        server.tls_context = context
    server.daemon_threads = True
    server.state = StoreState(args.root)
    server.max_requests = args.max_requests
    threading.Timer(args.lifetime, server.shutdown).start()
    temporary = args.port_file + ".new"
    with open(temporary, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(temporary, args.port_file)
    server.serve_forever()
    os._exit(0)


if __name__ == "__main__":
    sys.exit(main())
