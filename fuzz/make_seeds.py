#!/usr/bin/env python3
"""Builds the fuzzers' seed inputs from the real-report corpus beside the checkout
and from the end-to-end cases. Writes build/fuzz/seeds/decode/ (one report line per
file) and build/fuzz/seeds/command_tail/ (the same reports cut into arguments at NUL
bytes, as the system hands them to the program). The corpus itself stays outside
the repository; without it the end-to-end cases alone are the seeds."""
import hashlib
import pathlib
import shutil
import sys

root = pathlib.Path(__file__).resolve().parent.parent
out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "build" / "fuzz" / "seeds"
corpus = root.parent / "shared" / "corpus" / "real-world.txt"
cases = root / "tests" / "e2e" / "cases"

lines = []
if corpus.is_file():
    for raw in corpus.read_bytes().split(b"\n"):
        raw = raw.rstrip(b"\r")
        if raw:
            lines.append(raw)
else:
    print(f"make_seeds: no corpus at {corpus}; seeding from the end-to-end cases only")
argument_lists = []
for args_file in sorted(cases.glob("*.args")):
    args = args_file.read_bytes().split(b"\n")
    if args and args[-1] == b"":
        args.pop()
    argument_lists.append(args)

for sub in ("decode", "command_tail"):
    shutil.rmtree(out / sub, ignore_errors=True)
    (out / sub).mkdir(parents=True)


def write(sub, data):
    name = hashlib.sha1(data).hexdigest()
    (out / sub / name).write_bytes(data)


for line in lines:
    write("decode", line)
    write("command_tail", b"\0".join(line.split(b" ")))
for args in argument_lists:
    write("decode", b" ".join(args))
    write("command_tail", b"\0".join(args))

for sub in ("decode", "command_tail"):
    print(f"make_seeds: {sum(1 for _ in (out / sub).iterdir())} seeds in {out / sub}")
