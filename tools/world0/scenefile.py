"""Edits the top-level objects of a scene file in place: only the objects named are rewritten (in
a compact layout), every other byte of the file stays as it was, so the tool and hand edits by
others live side by side in one scene."""

import json


def compact(value, indent=0, width=110):
    """JSON with small arrays and objects on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + compact(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def _spans(text):
    """The text spans (start, end) of the elements of the scene's "objects" array."""
    key = text.index('"objects"')
    i = text.index("[", key) + 1
    spans = []
    depth, start, in_str, esc = 0, None, False, False
    while i < len(text):
        c = text[i]
        if in_str:
            if esc:
                esc = False
            elif c == "\\":
                esc = True
            elif c == '"':
                in_str = False
        elif c == '"':
            in_str = True
        elif c in "{[":
            if depth == 0:
                start = i
            depth += 1
        elif c in "}]":
            if depth == 0:  # the end of the objects array
                return spans, i
            depth -= 1
            if depth == 0:
                spans.append((start, i + 1))
        i += 1
    raise ValueError("unterminated objects array")


def edit_objects(path, replace=None, remove=(), append=()):
    """Rewrites the objects named in `replace` (name -> new object), drops those in `remove`,
    adds `append` objects at the end when no object of their name exists."""
    replace = dict(replace or {})
    text = open(path).read()
    spans, end = _spans(text)
    names = [json.loads(text[a:b]).get("name") for a, b in spans]
    out, pos, indent = [], 0, None
    kept = []
    for (a, b), name in zip(spans, names):
        line_start = text.rfind("\n", 0, a) + 1
        indent = a - line_start
        if name in replace:
            out.append(text[pos:a] + compact(replace.pop(name), indent))
            pos = b
            kept.append(name)
        elif name in remove:
            # Drop the element with its separator.
            prev_comma = text.rfind(",", 0, a)
            out.append(text[pos:prev_comma if kept else a])
            pos = b if kept else text.index(",", b) + 1
        else:
            kept.append(name)
    tail = text[pos:end]
    extra = [o for o in append if o.get("name") not in names] + list(replace.values())
    if extra:
        tail = tail.rstrip()
        pad = " " * (indent or 4)
        tail += "".join(",\n" + pad + compact(o, len(pad)) for o in extra) + "\n" + " " * max(0, (indent or 4) - 2)
    out.append(tail + text[end:])
    result = "".join(out)
    json.loads(result)  # still one valid document
    open(path, "w").write(result)
