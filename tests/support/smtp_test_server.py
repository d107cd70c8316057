"""A local SMTP server for the mail tests (Debian's python3-aiosmtpd).

Usage: smtp_test_server.py CERT KEY USER PASSWORD OUTDIR [--no-tls]

Listens on 127.0.0.1 (a free port, printed on the first line of standard output once it
accepts connections). With a certificate it offers STARTTLS and requires it before login and
mail; login is required and only USER/PASSWORD pass. Each accepted mail is written to
OUTDIR/mail-<n>.json as {"from", "to", "data"}. Runs until standard input closes.
"""
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Handler:
    def __init__(self, outdir):
        self.outdir = outdir
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        record = {
            "from": envelope.mail_from,
            "to": list(envelope.rcpt_tos),
            "data": envelope.content.decode("utf-8", "replace"),
        }
        path = os.path.join(self.outdir, "mail-%d.json" % self.count)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(path + ".tmp", path)
        return "250 Message accepted"


def main():
    cert, key, user, password, outdir = sys.argv[1:6]
    tls = "--no-tls" not in sys.argv[6:]

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = auth_data.login.decode() == user and auth_data.password.decode() == password
        return AuthResult(success=ok, handled=False)

    kwargs = {
        "authenticator": authenticator,
        "auth_required": True,
        "auth_require_tls": tls,
    }
    if tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
        kwargs["tls_context"] = context
        kwargs["require_starttls"] = True
    port = free_port()
    controller = Controller(Handler(outdir), hostname="127.0.0.1", port=port, server_kwargs=kwargs)
    controller.start()
    print(port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
