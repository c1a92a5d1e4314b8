#!/usr/bin/env python3
"""Check the game's SVG art in assets/art (Python 3 standard library only).

For every SVG under assets/art (templates included):
  * it parses as XML and its root is <svg>;
  * width and height are plain pixel numbers equal to the viewBox size ("0 0 W H");
  * no <text>, no filters, no <image>/<script>/<style>, no style attributes,
    no href / xlink:href that points outside the file.
For assets/art/variants.json:
  * each family names an existing template and a list of slots;
  * the template uses only its slots, and every slot is used;
  * every variant gives every slot (and nothing else);
  * each variant, once substituted, is well-formed XML with no leftover "{{"
    and passes the same checks as a plain SVG.
Also checks that the sprites the game asks for are all there.

Usage: python3 tools/check_art.py [art_dir]
Exit status 0 when everything passes.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
NAME_RE = re.compile(r"^[a-z0-9]+(_[a-z0-9]+)*$")
NUM_RE = re.compile(r"^\d+(\.\d+)?$")
TOKEN_RE = re.compile(r"\{\{\s*([A-Za-z0-9_]+)\s*\}\}")
FORBIDDEN_TAGS = {"text", "tspan", "textPath", "filter", "image", "script", "style", "foreignObject"}

EXPECTED = [
    "bg_consent", "bg_splash", "bg_menu", "bg_order", "bg_selection",
    "consent_panel", "button_accept", "button_policy", "button_play", "button_more_games",
    "button_privacy", "button_back", "logo_cake", "fillbar_frame", "fillbar_fill",
    "phone", "phone_vibration", "pen", "order_note_1", "order_note_2", "order_note_3",
    "cake_strawberry", "cake_chocolate_banana", "cake_blueberry", "cake_lemon", "cake_cherry", "cake_orange",
    "marker_new", "button_frame",
    "white", "particle_confetti", "particle_star", "particle_circle", "arrow",
]


def local(tag):
    return tag.split("}", 1)[1] if "}" in tag else tag


def check_svg_text(text, label):
    """Return a list of problems with one SVG document given as text."""
    problems = []
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        return ["%s: not well-formed XML (%s)" % (label, e)]
    if local(root.tag) != "svg":
        problems.append("%s: root element is <%s>, not <svg>" % (label, local(root.tag)))
    w, h, vb = root.get("width"), root.get("height"), root.get("viewBox")
    if w is None or h is None or not NUM_RE.match(w) or not NUM_RE.match(h):
        problems.append("%s: width/height must be plain numbers, got %r x %r" % (label, w, h))
    elif vb is None:
        problems.append("%s: missing viewBox" % label)
    else:
        parts = vb.replace(",", " ").split()
        try:
            nums = [float(p) for p in parts]
        except ValueError:
            nums = []
        if len(nums) != 4:
            problems.append("%s: viewBox %r is not four numbers" % (label, vb))
        elif nums[0] != 0 or nums[1] != 0 or nums[2] != float(w) or nums[3] != float(h):
            problems.append("%s: viewBox %r does not match width/height %s x %s" % (label, vb, w, h))
    ids = set()
    for node in root.iter():
        if not isinstance(node.tag, str):
            continue
        name = local(node.tag)
        if name in FORBIDDEN_TAGS:
            problems.append("%s: contains <%s>" % (label, name))
        if node.get("id"):
            ids.add(node.get("id"))
        for key, val in node.attrib.items():
            k = local(key)
            if k == "filter":
                problems.append("%s: <%s> uses a filter attribute" % (label, name))
            if k == "style":
                problems.append("%s: <%s> uses a style attribute (use plain attributes)" % (label, name))
            if key == XLINK_HREF or k == "href":
                if not val.startswith("#"):
                    problems.append("%s: <%s> links outside the file (%s)" % (label, name, val))
            if "url(" in val:
                for ref in re.findall(r"url\(([^)]*)\)", val):
                    if not ref.strip().startswith("#"):
                        problems.append("%s: <%s> %s refers outside the file (%s)" % (label, name, k, ref))
        if name == "text" or (node.text and node.text.strip() and name not in ("title", "desc")):
            if name != "text":
                problems.append("%s: <%s> holds text content" % (label, name))
    # every url(#id) must resolve inside the file
    for ref in set(re.findall(r"url\(#([^)]+)\)", text)):
        if ref not in ids:
            problems.append("%s: url(#%s) has no matching id" % (label, ref))
    if "{{" in text or "}}" in text:
        problems.append("%s: leftover template token" % label)
    return problems


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    art = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets", "art")
    art = os.path.normpath(art)
    passed, failed = 0, 0
    problems_all = []
    sprites = {}
    templates = set()

    def record(label, problems):
        nonlocal passed, failed
        if problems:
            failed += 1
            problems_all.extend(problems)
        else:
            passed += 1

    vpath = os.path.join(art, "variants.json")
    families = {}
    if os.path.exists(vpath):
        try:
            with open(vpath, encoding="utf-8") as fh:
                families = json.load(fh)
        except ValueError as e:
            record("variants.json", ["variants.json: not valid JSON (%s)" % e])
            families = {}
    for fam in families.values():
        if isinstance(fam, dict) and isinstance(fam.get("template"), str):
            templates.add(os.path.normpath(os.path.join(art, fam["template"])))

    for dirpath, dirnames, filenames in os.walk(art):
        dirnames.sort()
        for fn in sorted(filenames):
            if not fn.endswith(".svg"):
                continue
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, art)
            name = fn[:-4]
            probs = []
            if not NAME_RE.match(name):
                probs.append("%s: file name is not snake_case" % rel)
            with open(path, encoding="utf-8") as fh:
                text = fh.read()
            if os.path.normpath(path) in templates:
                # a template: check it with every token replaced by a harmless colour
                probs += check_svg_text(TOKEN_RE.sub("#000000", text), rel)
            else:
                probs += check_svg_text(text, rel)
                if os.path.dirname(rel) == "":
                    sprites[name] = rel
            record(rel, probs)

    for fam_name, fam in families.items():
        label = "variants.json[%s]" % fam_name
        probs = []
        if not isinstance(fam, dict):
            record(label, ["%s: not an object" % label])
            continue
        tpath = os.path.join(art, str(fam.get("template", "")))
        slots = fam.get("slots")
        variants = fam.get("variants")
        if not os.path.isfile(tpath):
            record(label, ["%s: template %r not found" % (label, fam.get("template"))])
            continue
        if not isinstance(slots, list) or not slots or not all(isinstance(s, str) for s in slots):
            record(label, ["%s: slots must be a non-empty list of names" % label])
            continue
        if not isinstance(variants, dict) or not variants:
            record(label, ["%s: variants must be a non-empty object" % label])
            continue
        with open(tpath, encoding="utf-8") as fh:
            ttext = fh.read()
        used = set(TOKEN_RE.findall(ttext))
        for tkn in sorted(used - set(slots)):
            probs.append("%s: template uses {{%s}} which is not a slot" % (label, tkn))
        for slot in slots:
            if slot not in used:
                probs.append("%s: slot %r is never used by the template" % (label, slot))
        record(label, probs)
        for vname, values in variants.items():
            vlabel = "%s variant %s" % (fam_name, vname)
            vp = []
            if not NAME_RE.match(vname):
                vp.append("%s: name is not snake_case" % vlabel)
            if vname in sprites:
                vp.append("%s: clashes with %s" % (vlabel, sprites[vname]))
            if not isinstance(values, dict):
                record(vlabel, vp + ["%s: values must be an object" % vlabel])
                continue
            missing = [s for s in slots if s not in values]
            extra = [k for k in values if k not in slots]
            if missing:
                vp.append("%s: missing slots %s" % (vlabel, ", ".join(missing)))
            if extra:
                vp.append("%s: unknown slots %s" % (vlabel, ", ".join(extra)))
            for k, v in values.items():
                if not isinstance(v, str) or not re.match(r"^#[0-9A-Fa-f]{6}$", v):
                    vp.append("%s: %s=%r is not a #RRGGBB colour" % (vlabel, k, v))
            out = ttext
            for k, v in values.items():
                out = re.sub(r"\{\{\s*%s\s*\}\}" % re.escape(k), str(v), out)
            vp += check_svg_text(out, vlabel)
            record(vlabel, vp)
            sprites.setdefault(vname, "variants.json")

    missing = [n for n in EXPECTED if n not in sprites]
    record("expected sprites", ["missing sprite: %s" % n for n in missing])

    for p in problems_all:
        print("FAIL " + p)
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
