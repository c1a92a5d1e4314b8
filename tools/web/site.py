#!/usr/bin/env python3
"""Finishes the web build's site: the icons from the game's SVG icon, and the service worker's
list of the files it keeps (the game's own pages among them) and its version, a hash of them
all, so that a new build replaces what a device holds."""
import hashlib
import json
import pathlib
import subprocess
import sys

site = pathlib.Path(sys.argv[1])
icon = sys.argv[2]
for size in (192, 512):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), icon,
                    "-o", str(site / f"icon-{size}.png")], check=True)
kept = ["index.html", "manifest.webmanifest", "cakeparty.js", "cakeparty.wasm", "cakeparty.data",
        "icon-192.png", "icon-512.png"]
kept += sorted(path.relative_to(site).as_posix() for path in (site / "privacy").iterdir())
digest = hashlib.sha256()
for name in kept:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
worker = site / "sw.js"
worker.write_text(worker.read_text()
                  .replace("@VERSION@", "cakeparty-" + digest.hexdigest()[:16])
                  .replace("'@FILES@'", json.dumps(kept)))
