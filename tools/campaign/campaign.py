#!/usr/bin/env python3
"""Adversarial input campaign against the program and the content validator.

Runs every case below against one build (release or asan) and prints, per class, how many cases
crashed, hung, lost a save that could have been kept, or exited with a dishonest code.

    tools/campaign/campaign.py --bin build/release/bin [--only CLASS] [--json out.json]

Some cases mount a small tmpfs or use chattr, which needs root; they are skipped otherwise.
Nothing here runs in CI: it is the campaign whose figures are on the reliability issue.
"""

import argparse
import json
import os
import shutil
import signal
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ROOT = os.geteuid() == 0
DEEP = 100_000
HUGE = 200 * 1024 * 1024


class Case:
    def __init__(self, cls, name, prepare, args=None, validator=False, expect_exit=None, check=None,
                 timeout=None, during=None):
        self.cls, self.name, self.prepare = cls, name, prepare
        self.args = args or ["--headless", "--seconds", "3"]
        self.validator = validator
        # None: any code; "zero"; "nonzero". The validator must report every bad asset.
        if expect_exit is None and validator and cls != "agreement":
            expect_exit = "nonzero"
        self.expect_exit = expect_exit
        self.check = check              # (ctx, result) -> problem text or None ("save lost", ...)
        self.timeout = timeout
        self.during = during            # (ctx, process) run while the program runs


class Ctx:
    def __init__(self, work):
        self.work = work
        self.assets = os.path.join(work, "assets")
        self.data = os.path.join(work, "data")
        self.mounts = []
        self.extra_args = []
        self.env = {}

    def asset(self, rel):
        return os.path.join(self.assets, rel)

    def file(self, rel):
        return os.path.join(self.data, rel)


# --- helpers -------------------------------------------------------------------------------

def copy_assets(ctx):
    shutil.copytree(os.path.join(SOURCE, "assets"), ctx.assets, symlinks=True)
    os.makedirs(ctx.data, exist_ok=True)


def edit_json(path, fn):
    with open(path) as f:
        doc = json.load(f)
    fn(doc)
    with open(path, "w") as f:
        json.dump(doc, f)


def write(path, text, mode="w"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, mode) as f:
        f.write(text)


def deep_array(n):
    return "[" * n + "]" * n


def deep_object(n):
    return '{"a":' * n + "1" + "}" * n


def nested_children_template(n):
    inner = '{"name":"leaf"}'
    text = inner
    # Built as text: Python's own json module cannot write this deep.
    head = '{"name":"n","children":[' * n
    tail = "]}" * n
    return '{"type":"Template","root":' + head + text + tail + "}"


def add_boot_object(ctx, obj_text):
    """Adds one raw JSON object (text) to the boot scene's object list."""
    path = ctx.asset("Scenes/Boot.json")
    with open(path) as f:
        text = f.read()
    at = text.index('"objects": [') + len('"objects": [')
    with open(path, "w") as f:
        f.write(text[:at] + obj_text + "," + text[at:])


def add_template_instance(ctx, template_text, name="Campaign"):
    write(ctx.asset(f"Prefabs/{name}.json"), template_text)
    add_boot_object(ctx, '{"name":"%s","template":"@Prefabs/%s"}' % (name, name))


def skin_list_field(ctx, raw):
    """Replaces the skin list's Name with raw JSON text."""
    path = ctx.asset("Datas/_List/Skins.json")
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(text.replace('"Name": "Skins"', '"Name": ' + raw, 1))


def skin_record_field(ctx, key, raw):
    path = ctx.asset("Datas/Skins/SkinRunner.json")
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(text.replace('"TotalUnlockProgress": 1', '"TotalUnlockProgress": 1, "%s": %s' % (key, raw), 1)
                if key != "TotalUnlockProgress" else text.replace('"TotalUnlockProgress": 1',
                                                                   '"TotalUnlockProgress": ' + raw, 1))


def run_program(bin_dir, ctx, args, timeout, during=None, validator=False, command=None):
    if validator:
        argv = [os.path.join(bin_dir, "parkour-validate"), "--assets", ctx.assets]
    elif command:
        argv = [os.path.join(bin_dir, "parkour")] + command + ["--data-dir", ctx.data]
    else:
        argv = [os.path.join(bin_dir, "parkour")] + args + ["--data-dir", ctx.data, "--assets", ctx.assets,
                                                            "--log", os.path.join(ctx.work, "run.log")]
        argv += ctx.extra_args
    env = dict(os.environ)
    env.update({"ASAN_OPTIONS": "detect_leaks=0", "UBSAN_OPTIONS": "print_stacktrace=1"})
    env.update(ctx.env)
    out = open(os.path.join(ctx.work, "stdout"), "wb")
    err = open(os.path.join(ctx.work, "stderr"), "wb")
    start = time.monotonic()
    # A shell's background job inherits SIGINT ignored; the program must see it as a terminal would.
    p = subprocess.Popen(argv, stdout=out, stderr=err, env=env, start_new_session=True,
                         preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    if during:
        during(ctx, p)
    try:
        rc = p.wait(timeout=timeout)
        hung = False
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()
        rc, hung = None, True
    out.close()
    err.close()
    with open(os.path.join(ctx.work, "stderr"), "rb") as f:
        stderr = f.read().decode("utf-8", "replace")
    with open(os.path.join(ctx.work, "stdout"), "rb") as f:
        stdout = f.read().decode("utf-8", "replace")
    log = ""
    try:
        with open(os.path.join(ctx.work, "run.log"), "rb") as f:
            log = f.read().decode("utf-8", "replace")
    except OSError:
        pass
    return {"rc": rc, "hung": hung, "stderr": stderr, "stdout": stdout, "log": log,
            "seconds": time.monotonic() - start}


def prefs_dump(bin_dir, ctx):
    r = subprocess.run([os.path.join(bin_dir, "parkour"), "prefs", "dump", "--data-dir", ctx.data],
                       capture_output=True, timeout=120,
                       env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    try:
        return json.loads(r.stdout)
    except ValueError:
        return None


def seed_store(bin_dir, ctx, coins=1234):
    """A data folder with a healthy saved game: a short run, then a known coin count."""
    os.makedirs(ctx.data, exist_ok=True)
    subprocess.run([os.path.join(bin_dir, "parkour"), "--headless", "--frames", "5", "--data-dir", ctx.data,
                    "--assets", ctx.assets], capture_output=True, timeout=300,
                   env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    db = sqlite3.connect(ctx.file("prefs.db"))
    db.execute("INSERT OR REPLACE INTO prefs VALUES('coin', 1, ?)", (coins,))
    for i in range(200):
        db.execute("INSERT OR REPLACE INTO prefs VALUES(?, 3, ?)", ("filler%03d" % i, "v" * 300))
    db.commit()
    db.close()


def set_saved_string(ctx, key, value):
    db = sqlite3.connect(ctx.file("prefs.db"))
    db.execute("INSERT OR REPLACE INTO prefs VALUES(?, 3, ?)", (key, value))
    db.commit()
    db.close()


def asides(ctx, name="prefs.db"):
    return [f for f in os.listdir(ctx.data) if f.startswith(name + ".corrupt")] if os.path.isdir(ctx.data) else []


def mount_tmpfs(ctx, path, size):
    os.makedirs(path, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", path], check=True)
    ctx.mounts.append(path)


def fill(path):
    """Fills the filesystem holding `path` to the last byte."""
    for name, chunk in (("filler", 4096), ("filler2", 1)):
        fd = os.open(os.path.join(path, name), os.O_WRONLY | os.O_CREAT | os.O_APPEND)
        try:
            while True:
                os.write(fd, b"\0" * chunk)
        except OSError:
            pass
        os.close(fd)


# --- checks --------------------------------------------------------------------------------

def coins_kept(expected=1234):
    def check(ctx, result, bin_dir):
        if asides(ctx):
            return "healthy store set aside: " + ", ".join(asides(ctx))
        dump = prefs_dump(bin_dir, ctx)
        if not dump or dump.get("coin", {}).get("value") != expected:
            return "saved coins lost (dump: %s)" % (str(dump)[:120],)
        return None
    return check


def no_aside(ctx, result, bin_dir):
    if asides(ctx) or asides(ctx, "analytics.db"):
        return "a file was set aside"
    return None


def left_in_place(name, kind):
    def check(ctx, result, bin_dir):
        p = ctx.file(name)
        still = os.path.islink(p) if kind == "zero" else (os.path.isdir(p) if kind == "dir" else
                                                           stat.S_ISFIFO(os.lstat(p).st_mode) if os.path.lexists(p)
                                                           else False)
        if not still:
            return "the %s was moved or replaced" % kind
        return None
    return check


def log_lacks(secret):
    def check(ctx, result, bin_dir):
        if secret in result["log"] or secret in result["stderr"]:
            return "secret in the log"
        return None
    return check


# --- cases ---------------------------------------------------------------------------------

def cases():
    out = []

    # Unbounded nesting, everywhere JSON comes from outside.
    def nest(where, text_fn):
        return text_fn
    for validator in (False, True):
        tag = " (validator)" if validator else ""
        out += [
            Case("nesting", "record field: 100k nested arrays" + tag,
                 lambda c: (copy_assets(c), skin_list_field(c, deep_array(DEEP))), validator=validator),
            Case("nesting", "record field: 100k nested objects" + tag,
                 lambda c: (copy_assets(c), skin_list_field(c, deep_object(DEEP))), validator=validator),
            Case("nesting", "template: children 5000 deep" + tag,
                 lambda c: (copy_assets(c), add_template_instance(c, nested_children_template(5000))),
                 validator=validator),
            Case("nesting", "template: children 100k deep" + tag,
                 lambda c: (copy_assets(c), add_template_instance(c, nested_children_template(DEEP))),
                 validator=validator),
            Case("nesting", "scene: component field 100k nested" + tag,
                 lambda c: (copy_assets(c), add_boot_object(
                     c, '{"name":"x","components":[{"type":"Light","enabled":false,"intensity":%s}]}' %
                     deep_array(DEEP))), validator=validator),
            Case("nesting", "scene: layer 100k nested (dumped in the message)" + tag,
                 lambda c: (copy_assets(c), add_boot_object(c, '{"name":"x","layer":%s}' % deep_array(DEEP))),
                 validator=validator),
            Case("nesting", "Tags.json 100k nested" + tag,
                 lambda c: (copy_assets(c), write(c.asset("ProjectSettings/Tags.json"),
                                                  '{"layers":%s}' % deep_array(DEEP))), validator=validator),
            Case("nesting", "template instances: A's root is B, B's root is A" + tag,
                 lambda c: (copy_assets(c),
                            write(c.asset("Prefabs/CycA.json"),
                                  '{"type":"Template","root":{"template":"@Prefabs/CycB"}}'),
                            write(c.asset("Prefabs/CycB.json"),
                                  '{"type":"Template","root":{"template":"@Prefabs/CycA"}}'),
                            add_boot_object(c, '{"name":"cyc","template":"@Prefabs/CycA"}')),
                 validator=validator),
        ]
    out += [
        Case("nesting", "settings.json 100k nested",
             lambda c: (copy_assets(c), write(c.file("settings.json"), '{"a":%s}' % deep_array(DEEP)))),
        Case("nesting", "remote_config.json 100k nested value",
             lambda c: (copy_assets(c), write(c.file("remote_config.json"), '{"theme_id":%s}' % deep_array(DEEP)))),
        Case("nesting", "input script 100k nested",
             lambda c: (copy_assets(c), write(c.file("s.json"), '{"events":[{"time":0,"key":"Space",'
                                              '"action":"down","x":%s}]}' % deep_array(DEEP)),
                        c.extra_args.extend(["--input-script", c.file("s.json")]))),
        Case("nesting", "saved value (ad settings) 100k nested",
             lambda c: (copy_assets(c), seed_store(BIN, c), set_saved_string(c, "Settings", deep_array(DEEP)))),
        Case("nesting", "analytics outbox event body 100k nested",
             lambda c: (copy_assets(c), seed_store(BIN, c), outbox_event(c, '{"params":%s}' % deep_array(DEEP)))),
    ]

    # Numbers out of range.
    for validator in (False, True):
        tag = " (validator)" if validator else ""
        out += [
            Case("numbers", "record float field 1e400" + tag,
                 lambda c: (copy_assets(c), skin_record_field(c, "TotalUnlockProgress", "1e400")),
                 validator=validator),
            Case("numbers", "record int field 1e300" + tag,
                 lambda c: (copy_assets(c), skin_record_field(c, "Price", "1e300")), validator=validator),
            Case("numbers", "record float field 1e300 (beyond float)" + tag,
                 lambda c: (copy_assets(c), skin_record_field(c, "TotalUnlockProgress", "1e300")),
                 validator=validator),
            Case("numbers", "component field -1e400" + tag,
                 lambda c: (copy_assets(c), add_boot_object(
                     c, '{"name":"x","components":[{"type":"Light","enabled":false,"intensity":-1e400}]}')),
                 validator=validator),
            Case("numbers", "position 1e400" + tag,
                 lambda c: (copy_assets(c), add_boot_object(c, '{"name":"x","position":[1e400,0,0]}')),
                 validator=validator),
            Case("numbers", "scale 1e300 as one number" + tag,
                 lambda c: (copy_assets(c), add_boot_object(c, '{"name":"x","scale":1e300}')),
                 validator=validator),
            Case("numbers", "layer 1e300" + tag,
                 lambda c: (copy_assets(c), add_boot_object(c, '{"name":"x","layer":1e300}')),
                 validator=validator),
            Case("numbers", "enum field 1e300" + tag,
                 lambda c: (copy_assets(c), add_boot_object(
                     c, '{"name":"x","components":[{"type":"Light","enabled":false,"type2":1}]}'.replace(
                         '"type2":1', '"shadows":1e300'))), validator=validator),
        ]
    out += [
        Case("numbers", "settings.json 1e400",
             lambda c: (copy_assets(c), write(c.file("settings.json"), '{"analytics.batch_size":1e400}'))),
        Case("numbers", "settings.json 1e300 batch size",
             lambda c: (copy_assets(c), write(c.file("settings.json"), '{"analytics.batch_size":1e300}'))),
        Case("numbers", "remote_config.json 1e400",
             lambda c: (copy_assets(c), write(c.file("remote_config.json"), '{"theme_id":1e400}'))),
        Case("numbers", "remote_config.json theme_id 1e300",
             lambda c: (copy_assets(c), write(c.file("remote_config.json"), '{"theme_id":1e300,'
                                              '"level_show_inter":-1e300}'))),
        Case("numbers", "input script time 1e400",
             lambda c: (copy_assets(c), script(c, '[{"time":1e400,"key":"Space","action":"down"}]')),
             expect_exit="nonzero"),
        Case("numbers", "input script position 1e300",
             lambda c: (copy_assets(c), script(c, '[{"time":0,"touch":"begin","finger":1,"position":[1e300,5]}]'))),
        Case("numbers", "saved ad settings with 1e300",
             lambda c: (copy_assets(c), seed_store(BIN, c),
                        set_saved_string(c, "Settings", '{"interstitialCapping":1e300}'))),
    ]

    # Special files where the data folder expects a regular file.
    def special(name, kind):
        def prep(c):
            copy_assets(c)
            os.makedirs(c.data, exist_ok=True)
            p = c.file(name)
            if kind == "dir":
                os.makedirs(p)
            elif kind == "fifo":
                os.mkfifo(p)
            elif kind == "zero":
                os.symlink("/dev/zero", p)
            elif kind == "urandom":
                os.symlink("/dev/urandom", p)
        return prep
    for name in ("settings.json", "prefs.db", "analytics.db", "analytics.jsonl", "remote_config.json"):
        for kind in ("dir", "fifo", "zero"):
            out.append(Case("special files", f"{name} is a {kind}", special(name, kind), timeout=60,
                            check=left_in_place(name, kind)))
    out += [
        Case("special files", "input script is a FIFO",
             lambda c: (copy_assets(c), os.makedirs(c.data, exist_ok=True), os.mkfifo(c.file("s.json")),
                        c.extra_args.extend(["--input-script", c.file("s.json")])), expect_exit="nonzero"),
        Case("special files", "input script is /dev/zero",
             lambda c: (copy_assets(c), c.extra_args.extend(["--input-script", "/dev/zero"])),
             expect_exit="nonzero"),
        Case("special files", "asset record is a FIFO",
             lambda c: (copy_assets(c), os.remove(c.asset("Datas/_List/Hats.json")),
                        os.mkfifo(c.asset("Datas/_List/Hats.json")))),
        Case("special files", "asset record is a FIFO (validator)",
             lambda c: (copy_assets(c), os.remove(c.asset("Datas/_List/Hats.json")),
                        os.mkfifo(c.asset("Datas/_List/Hats.json"))), validator=True),
        Case("special files", "navigation cache entry is a FIFO",
             lambda c: (copy_assets(c), seed_navcache_fifo(c)),
             args=["--headless", "--seconds", "12", "--input-script",
                   os.path.join(SOURCE, "tests/scripts/world0-complete.json")]),
    ]

    # Filesystem errors in the validator.
    out += [
        Case("validator fs", "symlink loop (file)",
             lambda c: (copy_assets(c), os.symlink("loop.json", c.asset("Datas/loop.json"))), validator=True),
        Case("validator fs", "symlink loop (folder)",
             lambda c: (copy_assets(c), os.symlink(".", c.asset("Datas/again"))), validator=True),
        Case("validator fs", "dangling symlink",
             lambda c: (copy_assets(c), os.symlink("nowhere.json", c.asset("Datas/gone.json"))), validator=True),
        Case("validator fs", "symlink loop (game)",
             lambda c: (copy_assets(c), os.symlink("loop.json", c.asset("Datas/loop.json")))),
    ]

    # Huge strings.
    out += [
        Case("huge strings", "200 MB name in a record",
             lambda c: (copy_assets(c), skin_list_field(c, '"' + "n" * HUGE + '"')), timeout=180),
        Case("huge strings", "200 MB name in a record (validator)",
             lambda c: (copy_assets(c), skin_list_field(c, '"' + "n" * HUGE + '"')), validator=True, timeout=180),
        Case("huge strings", "200 MB value in settings.json",
             lambda c: (copy_assets(c), write(c.file("settings.json"), '{"ads.country_code":"%s"}' % ("x" * HUGE))),
             timeout=180),
        Case("huge strings", "200 MB saved value",
             lambda c: (copy_assets(c), seed_store(BIN, c), set_saved_string(c, "Settings", "x" * HUGE)),
             timeout=180),
        Case("huge strings", "200 MB remote_config.json value",
             lambda c: (copy_assets(c), write(c.file("remote_config.json"), '{"theme_id":"%s"}' % ("x" * HUGE))),
             timeout=180),
        Case("huge strings", "200 MB input script",
             lambda c: (copy_assets(c), script(c, '[{"time":0,"key":"Space","action":"down","pad":"%s"}]' %
                                               ("x" * HUGE))), timeout=180, expect_exit="nonzero"),
        Case("huge strings", "100 KB name in a record",
             lambda c: (copy_assets(c), skin_list_field(c, '"' + "n" * 100_000 + '"'))),
    ]

    # Signals end the program promptly at any point and the store is flushed.
    def term_after(sig, delay):
        def during(c, p):
            time.sleep(delay)
            p.send_signal(sig)
            c.signalled_at = time.monotonic()
        return during
    def prompt_and_flushed(c, result, bin_dir):
        if result["hung"]:
            return None
        dump = prefs_dump(bin_dir, c)
        if delay_ok(c) and not (dump and "day_login" in dump):
            return "the first frame's saves are not on disk"
        return None
    def delay_ok(c):
        return True
    for sig, sname in ((signal.SIGTERM, "SIGTERM"), (signal.SIGINT, "SIGINT")):
        for delay in (0.01, 0.05, 0.3, 1.5):
            out.append(Case("signals", f"{sname} after {delay} s",
                            lambda c: (copy_assets(c), os.makedirs(c.data, exist_ok=True)),
                            args=["--headless", "--seconds", "100000"], during=term_after(sig, delay),
                            timeout=20, check=prompt_and_flushed if delay >= 0.3 else None))
    out += [
        Case("signals", "SIGTERM while settings.json is a FIFO",
             lambda c: (special("settings.json", "fifo")(c)), args=["--headless", "--seconds", "100000"],
             during=term_after(signal.SIGTERM, 1.0), timeout=20),
        Case("signals", "SIGTERM while a world loads",
             lambda c: (copy_assets(c), os.makedirs(c.data, exist_ok=True)),
             args=["--headless", "--seconds", "100000", "--input-script",
                   os.path.join(SOURCE, "tests/scripts/world0-complete.json")],
             during=term_after(signal.SIGTERM, 2.5), timeout=20),
    ]

    # Saves that could have been kept.
    def full_disk(c):
        copy_assets(c)
        mount_tmpfs(c, c.data, "2m")
        seed_store(BIN, c)
        fill(c.data)
    def full_disk_mid_run(c, p):
        time.sleep(1.0)
        fill(c.data)
    def small_disk(c):
        copy_assets(c)
        mount_tmpfs(c, c.data, "2m")
        seed_store(BIN, c)
    def read_only(c):
        copy_assets(c)
        mount_tmpfs(c, c.data, "4m")
        seed_store(BIN, c)
        subprocess.run(["mount", "-o", "remount,ro", c.data], check=True)
    def immutable(c):
        copy_assets(c)
        seed_store(BIN, c)
        subprocess.run(["chattr", "+i", c.file("prefs.db")], check=True)
        c.immutable = True
    def damaged(c):
        copy_assets(c)
        seed_store(BIN, c)
        with open(c.file("prefs.db"), "r+b") as f:
            size = f.seek(0, 2)
            f.seek(size // 2)
            f.write(b"\xff" * 4096)
    def salvaged(c, result, bin_dir):
        dump = prefs_dump(bin_dir, c)
        if not dump or len(dump) < 50:
            return "damaged store: rows not salvaged (%d kept)" % (len(dump) if dump else 0)
        return None
    def damaged_outbox(c):
        copy_assets(c)
        seed_store(BIN, c)
        with open(c.file("analytics.db"), "r+b") as f:
            f.seek(100)
            f.write(b"\xff" * 8000)
    def outbox_kept(c, result, bin_dir):
        r = subprocess.run([os.path.join(bin_dir, "parkour"), "analytics", "dump", "--data-dir", c.data],
                           capture_output=True, timeout=120, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        try:
            d = json.loads(r.stdout)
        except ValueError:
            return "analytics dump unreadable after the run"
        names = [e.get("name") for e in d.get("pending", []) + d.get("delivered", [])]
        if "login" not in names:
            return "events of this run were lost"
        return None
    def second_instance(c, p):
        time.sleep(1.0)
        r = subprocess.run([os.path.join(BIN, "parkour"), "--headless", "--seconds", "3", "--data-dir", c.data,
                            "--assets", c.assets], capture_output=True, timeout=120,
                           env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        c.second_rc = r.returncode
        c.second_err = r.stderr.decode("utf-8", "replace")
        p.send_signal(signal.SIGTERM)
    def second_refused(c, result, bin_dir):
        if getattr(c, "second_rc", 0) == 0:
            return "a second instance ran on the same data folder"
        return None
    if ROOT:
        out += [
            Case("saves", "disk full before start", full_disk, check=coins_kept()),
            Case("saves", "disk full during the run", small_disk, during=full_disk_mid_run,
                 args=["--headless", "--seconds", "2000"], check=coins_kept(), timeout=120),
            Case("saves", "read-only data folder", read_only, check=coins_kept()),
            Case("saves", "immutable prefs.db", immutable, check=coins_kept()),
        ]
    out += [
        Case("saves", "partly damaged store", damaged, check=salvaged),
        Case("saves", "damaged analytics store", damaged_outbox, check=outbox_kept),
        Case("saves", "second instance on the same folder",
             lambda c: (copy_assets(c), os.makedirs(c.data, exist_ok=True)),
             args=["--headless", "--seconds", "100000"], during=second_instance, check=second_refused,
             timeout=60),
        Case("saves", "prefs dump on a missing folder",
             lambda c: (copy_assets(c), setattr(c, "data", os.path.join(c.work, "nothing"))),
             check=lambda c, r, b: "prefs dump created a folder" if os.path.exists(c.data) else None,
             args=None, expect_exit=None),
        Case("saves", "prefs dump on a damaged store",
             damaged, check=lambda c, r, b: "prefs dump set the file aside" if asides(c) else None),
    ]
    for case in out[-2:]:
        case.command = ["prefs", "dump"]

    # Honest exit codes and safe logs.
    def script(c, events):
        write(c.file("s.json"), '{"events":%s}' % events)
        c.extra_args.extend(["--input-script", c.file("s.json")])
    out += [
        Case("exit codes", "missing input script",
             lambda c: (copy_assets(c), c.extra_args.extend(["--input-script", c.file("none.json")])),
             expect_exit="nonzero"),
        Case("exit codes", "input script is a folder",
             lambda c: (copy_assets(c), c.extra_args.extend(["--input-script", c.work])), expect_exit="nonzero"),
        Case("exit codes", "bad script event",
             lambda c: (copy_assets(c), script(c, '[{"time":0,"key":"Space","action":"down"},{"time":1,"key":"Nope","action":"down"}]')),
             expect_exit="nonzero"),
        Case("exit codes", "negative script time",
             lambda c: (copy_assets(c), script(c, '[{"time":-1,"key":"Space","action":"down"}]')),
             expect_exit="nonzero"),
        Case("exit codes", "unsorted script times",
             lambda c: (copy_assets(c), script(c, '[{"time":2,"key":"Space","action":"down"},{"time":1,"key":"Space","action":"up"}]')),
             expect_exit="zero"),
        Case("exit codes", "unwritable --log",
             lambda c: (copy_assets(c), c.extra_args.extend(["--log", "/proc/version"])), expect_exit="nonzero"),
        Case("exit codes", "--log is a folder",
             lambda c: (copy_assets(c), c.extra_args.extend(["--log", c.work])), expect_exit="nonzero"),
        Case("exit codes", "--log is a FIFO nobody reads",
             lambda c: (copy_assets(c), os.mkfifo(os.path.join(c.work, "log.fifo")),
                        c.extra_args.extend(["--log", os.path.join(c.work, "log.fifo")])), expect_exit="nonzero"),
        Case("exit codes", "unwritable --report",
             lambda c: (copy_assets(c), c.extra_args.extend(["--report", "/proc/version"])), expect_exit="nonzero"),
        Case("exit codes", "unwritable --screenshot",
             lambda c: (copy_assets(c), c.env.update({"SDL_VIDEODRIVER": "offscreen"})),
             args=["--screenshot", "/proc/nope/shot.png", "--screenshot-at", "0.1"], expect_exit="nonzero",
             timeout=120),
        Case("exit codes", "--seconds 1e300",
             lambda c: copy_assets(c), args=["--headless", "--seconds", "1e300"], expect_exit="nonzero", timeout=30),
        Case("exit codes", "--frames 10^18",
             lambda c: copy_assets(c), args=["--headless", "--frames", "1000000000000000000"],
             expect_exit="nonzero", timeout=30),
        Case("exit codes", "password in the remote-config address",
             lambda c: copy_assets(c), args=["--headless", "--seconds", "2", "--config",
                                             "remote_config.url=https://user:hunter2secret@127.0.0.1:9/x?k=1"],
             check=log_lacks("hunter2secret")),
    ]

    # Validator and loader agree.
    for validator in (False, True):
        tag = " (validator)" if validator else ""
        out += [
            Case("agreement", "no first scene" + tag,
                 lambda c: (copy_assets(c), write(c.asset("ProjectSettings/Project.json"), "{}")),
                 validator=validator, expect_exit="nonzero"),
            Case("agreement", "first scene does not exist" + tag,
                 lambda c: (copy_assets(c), write(c.asset("ProjectSettings/Project.json"), '{"firstScene":"Nope"}')),
                 validator=validator, expect_exit="nonzero"),
            Case("agreement", "data folder escaping the asset root" + tag,
                 lambda c: (copy_assets(c), edit_json(c.asset("Datas/_List/Skins.json"),
                                                      lambda d: d.update(DataFolder="../../etc"))),
                 validator=validator, expect_exit="nonzero" if validator else None,
                 check=None if validator else lambda c, r, b: None if "DataFolder" in r["log"] else "game silent"),
            Case("agreement", "position 1e20" + tag,
                 lambda c: (copy_assets(c), add_boot_object(c, '{"name":"far","position":[1e20,0,0]}')),
                 validator=validator, expect_exit="nonzero" if validator else None,
                 check=None if validator else lambda c, r, b: None if "far" in r["log"] else "game silent"),
            Case("agreement", "100 KB string" + tag,
                 lambda c: (copy_assets(c), skin_list_field(c, '"' + "n" * 100_000 + '"')),
                 validator=validator, expect_exit="nonzero" if validator else None,
                 check=None if validator else lambda c, r, b: None if "Name" in r["log"] else "game silent"),
            Case("agreement", "symlink leading outside the asset root" + tag,
                 lambda c: (copy_assets(c), write(os.path.join(c.work, "outside.json"),
                                                  open(c.asset("Datas/_List/Hats.json")).read()),
                            os.remove(c.asset("Datas/_List/Hats.json")),
                            os.symlink(os.path.join(c.work, "outside.json"), c.asset("Datas/_List/Hats.json"))),
                 validator=validator, expect_exit="nonzero" if validator else None,
                 check=None if validator else lambda c, r, b: None if "outside" in r["log"] else "game silent"),
        ]
    return out


def outbox_event(c, body):
    db = sqlite3.connect(c.file("analytics.db"))
    db.execute("INSERT INTO pending(seq, id, stream, name, body, time) VALUES(999999, 'x', 'analytics', 'bad', ?, 0)",
               (body,))
    db.commit()
    db.close()


def script(c, events):
    write(c.file("s.json"), '{"events":%s}' % events)
    c.extra_args.extend(["--input-script", c.file("s.json")])


def seed_navcache_fifo(c):
    # Every navigation cache name the game may ask for is unknown in advance, so run once to learn it.
    os.makedirs(c.data, exist_ok=True)
    subprocess.run([os.path.join(BIN, "parkour"), "--headless", "--seconds", "12", "--data-dir", c.data,
                    "--assets", c.assets, "--input-script",
                    os.path.join(SOURCE, "tests/scripts/world0-complete.json")],
                   capture_output=True, timeout=600, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    folder = c.file("navcache")
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
            os.mkfifo(os.path.join(folder, name))


CRASH_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "terminate called", "Segmentation fault",
               "ERROR: LeakSanitizer", "stack-overflow", "std::bad_alloc")


def classify(case, ctx, result):
    problems = []
    if result["hung"]:
        problems.append("hung")
    elif result["rc"] is not None and -result["rc"] in (signal.SIGTERM, signal.SIGINT) and case.during:
        problems.append("died by the signal it was sent, without its own handling")
    elif result["rc"] is not None and result["rc"] < 0:
        problems.append("crashed (signal %d)" % -result["rc"])
    elif any(m in result["stderr"] for m in CRASH_MARKS) or result["rc"] in (134, 139):
        problems.append("crashed")
    if not problems:
        rc = result["rc"]
        if case.expect_exit == "nonzero" and rc == 0:
            problems.append("exit 0 despite the error")
        if case.expect_exit == "zero" and rc != 0:
            problems.append("exit %d" % rc)
        if case.check:
            p = case.check(ctx, result, BIN)
            if p:
                problems.append(p)
    return problems


def main():
    global BIN
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--only")
    ap.add_argument("--match")
    ap.add_argument("--json")
    ap.add_argument("--timeout", type=float, default=60)
    ap.add_argument("--keep", action="store_true")
    args = ap.parse_args()
    BIN = os.path.abspath(args.bin)
    results = []
    for case in cases():
        if args.only and case.cls != args.only:
            continue
        if args.match and args.match not in case.name:
            continue
        work = tempfile.mkdtemp(prefix="campaign-")
        ctx = Ctx(work)
        problems = []
        try:
            case.prepare(ctx)
            result = run_program(BIN, ctx, case.args, case.timeout or args.timeout, case.during,
                                 case.validator, getattr(case, "command", None))
            problems = classify(case, ctx, result)
            secs = result["seconds"]
        except Exception as e:  # a broken case, not a finding
            problems = ["case error: %r" % (e,)]
            secs = 0
        finally:
            for m in reversed(ctx.mounts):
                subprocess.run(["umount", "-l", m])
            if getattr(ctx, "immutable", False):
                subprocess.run(["chattr", "-i", ctx.file("prefs.db")])
            if not args.keep:
                shutil.rmtree(work, ignore_errors=True)
        line = "%-14s %-55s %5.1fs  %s" % (case.cls, case.name[:55], secs, "; ".join(problems) or "ok")
        print(line, flush=True)
        results.append({"class": case.cls, "case": case.name, "problems": problems, "seconds": secs})
    print()
    classes = []
    for r in results:
        if r["class"] not in classes:
            classes.append(r["class"])
    print("%-14s %5s %7s %5s %6s" % ("class", "cases", "crashed", "hung", "other"))
    for cls in classes:
        rs = [r for r in results if r["class"] == cls]
        crashed = sum(any(p.startswith("crashed") for p in r["problems"]) for r in rs)
        hung = sum("hung" in r["problems"] for r in rs)
        other = sum(bool(r["problems"]) and not any(p.startswith("crashed") or p == "hung" for p in r["problems"])
                    for r in rs)
        print("%-14s %5d %7d %5d %6d" % (cls, len(rs), crashed, hung, other))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


BIN = None
if __name__ == "__main__":
    main()
