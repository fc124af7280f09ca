#!/usr/bin/env python3
"""Builds the fuzzers' seed inputs from the real-report corpus beside the checkout
and from the end-to-end cases. Writes build/fuzz/seeds/decode/ (one report line per
file), build/fuzz/seeds/command_tail/ (the same reports cut into arguments at NUL
bytes, as the system hands them to the program), archive_line/ (the reports as
archives hold them: tabs, a trailing "=", CRLF), json_source/ (a file name's length,
the name and a report) and batch_reader/ (a chunk size, a line limit, a way of reading
and a few lines, plain, in the archives' layouts or compressed). The corpus itself stays outside
the repository; without it the end-to-end cases alone are the seeds."""
import gzip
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

subs = ("decode", "command_tail", "archive_line", "json_source", "batch_reader")
for sub in subs:
    shutil.rmtree(out / sub, ignore_errors=True)
    (out / sub).mkdir(parents=True)


def write(sub, data):
    name = hashlib.sha1(data).hexdigest()
    (out / sub / name).write_bytes(data)


for line in lines:
    write("decode", line)
    write("command_tail", b"\0".join(line.split(b" ")))
for i, line in enumerate(lines[:2000]):
    write("archive_line", b"\t".join(line.split(b" ")) + b"=\r" if i % 2 else b" " + line + b" =")
    name = b"C:\\archive\\day%d.txt" % (i % 31 + 1) if i % 3 == 0 else b"day%d.txt" % (i % 31 + 1)
    write("json_source", bytes([len(name)]) + name + line)
for i in range(0, min(len(lines), 1500), 5):
    block = b"\n".join(lines[i : i + 5]) + b"\n"
    write("batch_reader", bytes([i % 64, 40 + i % 40, i % 2]) + block)
    # The archives' layouts (a date line before each report, a date before it, a
    # byte-order mark), read as they are or compressed (the third byte's bits 1 and 2),
    # and gzip data of their own for the mutations to damage.
    day = b"2022/10/%02d %02d:%02d" % (i % 28 + 1, i % 24, i % 60)
    cycle = b"".join(day + b"\n" + line + b"\n\n" for line in lines[i : i + 5])
    prefixed = b"".join(day.replace(b"/", b"").replace(b" ", b"").replace(b":", b"") + b" " +
                        line + b"\n" for line in lines[i : i + 5])
    form = (i // 5) % 4
    write("batch_reader", bytes([i % 64, 40 + i % 40, (i % 2) | form << 1 | (i % 32) << 3]) + cycle)
    write("batch_reader", bytes([i % 64, 40 + i % 40, (i % 2) | form << 1]) + b"\xef\xbb\xbf" + prefixed)
    if i % 25 == 0:
        write("batch_reader", bytes([i % 64, 40 + i % 40, i % 2]) + gzip.compress(cycle))
        write("archive_line", day)
        write("archive_line", prefixed.split(b"\n")[0])
for args in argument_lists:
    write("decode", b" ".join(args))
    write("command_tail", b"\0".join(args))

for sub in subs:
    print(f"make_seeds: {sum(1 for _ in (out / sub).iterdir())} seeds in {out / sub}")
