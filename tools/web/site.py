#!/usr/bin/env python3
"""Finishes the web build's site: the icons from the game's SVG icon, and the service worker's
version, a hash of every file it keeps, so that a new build replaces what a device holds."""
import hashlib
import pathlib
import subprocess
import sys

site = pathlib.Path(sys.argv[1])
icon = sys.argv[2]
for size in (192, 512):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), icon,
                    "-o", str(site / f"icon-{size}.png")], check=True)
digest = hashlib.sha256()
for name in ("index.html", "manifest.webmanifest", "cakeparty.js", "cakeparty.wasm",
             "cakeparty.data", "icon-192.png", "icon-512.png"):
    digest.update((site / name).read_bytes())
worker = site / "sw.js"
worker.write_text(worker.read_text().replace("@VERSION@", "cakeparty-" + digest.hexdigest()[:16]))
