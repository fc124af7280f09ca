"""skyglean.decode, decode_many and printout against skyglean-batch, and bad input."""

import math
import os
import subprocess
import sys
import threading

import pytest
import skyglean
from conftest import assert_same_object, batch_json, same

SAMPLE = "METAR KXYZ 121756Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK AO2 SLP132 T01830122"


def decode_or_error(report):
    try:
        return skyglean.decode(report)
    except skyglean.DecodeError as e:
        return {"error": e.code}


def test_decode_equals_batch_json_for_every_corpus_line(corpus_file, corpus_lines, batch_exe):
    expected = batch_json(batch_exe, corpus_file)
    assert len(expected) == len(corpus_lines)
    for number, (line, want) in enumerate(zip(corpus_lines, expected), 1):
        assert_same_object(decode_or_error(line), want, f"line {number}: {line!r}")
    # A str is its UTF-8 bytes.
    for line in corpus_lines[:2000]:
        assert decode_or_error(line.decode("utf-8")) == decode_or_error(line)


# Lines that reach every kind of value and every way a byte can go wrong: texts cut
# inside a UTF-8 sequence, bytes that are no UTF-8 at all, controls, quotes and
# backslashes inside groups, a NUL, line ends, blanks in front, arrays with empty
# entries before full ones, and lines that do not decode.
HOSTILE = [
    SAMPLE.encode(),
    b"SPECI KABC 010000Z AUTO 00000KT 1/4SM R04/P6000FT R22L/M0600V1000FT +TSRAGR FG VV002 M01/M02 A3001 RMK AO2 PK WND 28045/15 WSHFT 30 FROPA TWR VIS 1 1/2 SFC VIS 1/4 VIS 1/2V2 LTG DSNT NE-SE CIG 005V010 PRESFR SLP045 P0009 60012 70125 T10111022 10022 21013 400221011 51015 PWINO FZRANO TSNO $",
    b"METAR KXYZ 121756Z 27015KT 10SM 18/12 RMK CIG 002 RY\xe2\x82",
    b"METAR KXYZ 121756Z 27015KT 10SM 18/12 RMK CIG 002 RY\xff\x01\xc0\x80",
    b'METAR KXYZ 121756Z 27015KT 10SM 18/12 RMK CIG 002 RY"\\\t',
    b"METAR KXYZ 121756Z 27015KT 10SM 18/12 RMK CIG 002 RY\xed\xa0\x80",
    b"METAR KXYZ 121756Z 27015KT 10SM 18/12 RMK CIG 002 RY\xf0\x9f\x98\x80",
    b"METAR KXYZ 121756Z 27015KT 10SM FEW0\xc3\xa9 BKN\xe2\x82 18/12 A2992 RMK AO\xff2 SLP\xf0\x9f\x98\x80",
    b"METAR K\xc3\xa9YZ 121756Z",
    b"METAR KXYZ 121756Z 27015KT 1\xf4\x90\x80\x80SM \xed\xa0\x80RA \xe0\x80\xafDZ",
    b'METAR KXYZ 121756Z 27015KT 10SM "RA \\DZ \x01\x1f\x7f 18/12',
    b"METAR KXYZ 121756Z 27015KT\x00 10SM 18/12",
    b"METAR KXYZ 121756Z 27015KT 10SM 18/12\r",
    b" \t METAR KXYZ 121756Z 27015KT",
    b"METAR KXYZ 121756Z RMK SFC VIS 1/4 FG SCT000 FU BKN000",
    b"",
    b"12",
    b"\xff\xfe",
    b"METAR " + b"KXYZ 121756Z 27015KT " * 5000,
]


def test_hostile_lines_equal_batch_json(tmp_path, batch_exe):
    path = tmp_path / "hostile.txt"
    path.write_bytes(b"\n".join(HOSTILE) + b"\n")
    expected = batch_json(batch_exe, path)
    assert len(expected) == len(HOSTILE)
    for line, want in zip(HOSTILE, expected):
        assert_same_object(decode_or_error(line), want, repr(line[:80]))
    assert skyglean.decode(HOSTILE[2])["cig2ndSiteLoc"] == "RY\ufffd\ufffd"
    assert skyglean.decode(HOSTILE[6])["cig2ndSiteLoc"] == "RY\U0001F600"


def test_decode_values_and_types():
    d = skyglean.decode(SAMPLE)
    assert d["stationId"] == "KXYZ" and d["temp"] == 18 and d["windGust"] == 25
    assert d["prevailVsbySM"] == 10.0 and type(d["prevailVsbySM"]) is float
    assert d["altInHg"] == 29.92 and d["slp"] == 1013.2 and d["tempTenths"] == 18.3
    assert d["cloudGroup"] == [{"cloudType": "BKN", "cloudHgtChar": "040", "cloudHgtMeters": 1200},
                               {"cloudType": "OVC", "cloudHgtChar": "100", "cloudHgtMeters": 3000}]
    assert d["wxObstruct"] == ["-RA"]
    assert d["autoIndicator"] == "AO2"
    # The derived values, with the types of their kind.
    assert (d["windSpeedKt"], d["ceilingFt"], d["flightCategory"]) == (15, 4000, "VFR")
    assert d["pressureHpa"] == 1013.2 and d["relHumidity"] == 67.6
    assert "time" not in d
    assert skyglean.decode("EGLL 011250Z 24010MPS 9999 BKN004")["vsby10kmOrMore"] is True
    assert all(v is True for k, v in d.items() if type(v) is bool)
    assert skyglean.decode(b"") == {}


def test_groups_the_printout_leaves_out_are_in_the_dict():
    d = skyglean.decode("UKKK 180743Z 22002MPS 0700 R26/0900V1800D FZFG OVC001 M01/M01 Q1014 "
                        "W15/S4 R26/710145 R88/CLRD70")
    assert d["rvrMetric"] == [{"runwayDesignator": "26", "vrblVisRange": True,
                               "maxVisRange": 1800, "minVisRange": 900, "tendency": "D"}]
    assert d["runwayState"] == [
        {"runwayDesignator": "26", "deposit": "7", "extent": "1", "depth": 1, "braking": 45},
        {"runwayDesignator": "88", "cleared": True, "braking": 70}]
    assert d["seaSurfaceTemp"] == 15 and d["seaState"] == 4 and "rvr" not in d
    assert skyglean.decode("KXYZ 1SM R26/P6000FT/D")["rvrTendency"] == ["D"]


def test_decode_error_has_code_12():
    with pytest.raises(skyglean.DecodeError) as e:
        skyglean.decode("12")
    assert e.value.code == 12 and isinstance(e.value, ValueError)
    with pytest.raises(skyglean.DecodeError) as e:
        skyglean.printout(b"12")
    assert e.value.code == 12


def test_printout_equals_skyglean(corpus_lines, batch_exe):
    program = batch_exe.parent.parent / "skyglean"
    if not program.exists():
        pytest.skip(f"skyglean absent: no {program}")
    for line in [SAMPLE.encode(), *corpus_lines[::500]]:
        run = subprocess.run([str(program), *line.decode().split()], stdout=subprocess.PIPE)
        if run.returncode == 0:
            assert skyglean.printout(line) == run.stdout.decode()
        else:
            with pytest.raises(skyglean.DecodeError):
                skyglean.printout(line)


def test_decode_many_equals_decode_one_by_one(corpus_lines):
    one_by_one = [decode_or_error(line) for line in corpus_lines]
    assert skyglean.decode_many(corpus_lines) == one_by_one
    # Any iterable, str or bytes, and no report at all.
    as_str = (line.decode("utf-8") for line in corpus_lines)
    assert skyglean.decode_many(as_str) == one_by_one
    assert skyglean.decode_many(HOSTILE) == [decode_or_error(line) for line in HOSTILE]
    assert skyglean.decode_many([]) == []


def test_values_recurring_between_reports_are_each_reports_own():
    # Values that recur are shared between dicts: 0.0 and -0.0 are two values, and a
    # value met again after thousands of others holds what it held.
    zero = "METAR KXYZ 121756Z 27015KT 10SM 00/00 A2992 RMK T00000000"
    minus = "METAR KXYZ 121756Z 27015KT 10SM M00/M00 A2992 RMK T10001000"
    signs = [math.copysign(1, d["tempTenths"]) for d in skyglean.decode_many([zero, minus, zero, minus])]
    assert signs == [1, -1, 1, -1]
    others = [f"METAR K{i % 1000:03d} 121756Z {i % 360:03d}{i % 90:02d}KT 10SM BKN{i % 1000:03d} "
              f"A{2000 + i % 2000}" for i in range(10000)]
    first = skyglean.decode(others[0])
    skyglean.decode_many(others)
    assert same(skyglean.decode(others[0]), first)
    assert (first["stationId"], first["windSpeed"], first["altInHg"]) == ("K000", 0, 20.0)


def test_bytes_in_any_buffer_and_line_ends_are_the_same_report():
    # A bytearray or memoryview is its bytes; a line end, "\n" or "\r\n", is no part of
    # the report (a file's lines come with theirs).
    expected = skyglean.decode(SAMPLE)
    forms = [SAMPLE.encode(), bytearray(SAMPLE.encode()), memoryview(SAMPLE.encode()),
             memoryview(b"##" + SAMPLE.encode())[2:], SAMPLE + "\n", SAMPLE + "\r\n",
             (SAMPLE + "\n").encode(), bytearray((SAMPLE + "\r\n").encode())]
    for form in forms:
        assert skyglean.decode(form) == expected, repr(form)
        assert skyglean.printout(form) == skyglean.printout(SAMPLE), repr(form)
    assert skyglean.decode_many(forms) == [expected] * len(forms)
    assert skyglean.decode_many(line + b"\n" for line in HOSTILE) == skyglean.decode_many(HOSTILE)


def test_decode_many_on_threads_at_once(corpus_lines):
    lines = corpus_lines[:3000]
    expected = [decode_or_error(line) for line in lines]
    failures = []

    def work(index):
        for _ in range(4):
            if index % 2:
                got = skyglean.decode_many(lines)
            else:
                got = [decode_or_error(line) for line in lines]
            if got != expected:
                failures.append(index)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert failures == []


def test_decode_many_lets_other_threads_run(corpus_lines):
    # Another thread runs Python code while decode_many decodes, which it could not if
    # the decoding held the GIL. With a switch interval far longer than the call, the
    # GIL changes hands only where a thread gives it up: the other thread, waiting for
    # it from the first report on, gets it during the call only by a release there.
    lines = corpus_lines * 4
    asked = threading.Event()
    finished = [False]
    ran_during_the_call = []

    def reports():
        asked.set()
        yield from lines

    def other():
        asked.wait()
        ran_during_the_call.append(not finished[0])

    interval = sys.getswitchinterval()
    thread = threading.Thread(target=other)
    thread.start()
    sys.setswitchinterval(30)
    try:
        skyglean.decode_many(reports())
        finished[0] = True
    finally:
        sys.setswitchinterval(interval)
        thread.join()
    assert ran_during_the_call == [True]


@pytest.mark.parametrize("bad", [None, 12, 1.5, object(), ["METAR KXYZ"], {"r": 1}])
def test_not_a_report_raises_type_error(bad):
    for call in (skyglean.decode, skyglean.printout):
        with pytest.raises(TypeError, match="str or bytes"):
            call(bad)
    with pytest.raises(TypeError, match="report 1 must be str or bytes"):
        skyglean.decode_many([SAMPLE, bad])


@pytest.mark.parametrize("bad", [None, 12, SAMPLE, SAMPLE.encode(), bytearray(SAMPLE.encode()),
                                 memoryview(SAMPLE.encode())])
def test_decode_many_takes_an_iterable_of_reports(bad):
    with pytest.raises(TypeError, match="iterable of reports"):
        skyglean.decode_many(bad)


class Failing:
    """An iterable whose __iter__ or __next__ raises `error`."""

    def __init__(self, error, at):
        self.error, self.at = error, at

    def __iter__(self):
        if self.at == "iter":
            raise self.error
        return self

    def __next__(self):
        raise self.error


def closed_file(tmp_path):
    f = open(tmp_path / "reports.txt", "wb")
    f.close()
    return f


@pytest.mark.parametrize("make, error", [
    (lambda tmp: Failing(KeyError("from the iterable"), "next"), KeyError),
    (lambda tmp: Failing(PermissionError(13, "from the iterable"), "iter"), PermissionError),
    (lambda tmp: Failing(KeyboardInterrupt("from the iterable"), "iter"), KeyboardInterrupt),
    (lambda tmp: Failing(KeyboardInterrupt("from the iterable"), "next"), KeyboardInterrupt),
    (lambda tmp: Failing(TypeError("from the iterable"), "iter"), TypeError),
    (closed_file, ValueError),
])
def test_errors_of_the_iterable_pass_through(tmp_path, make, error):
    iterable = make(tmp_path)
    with pytest.raises(error) as raised:
        skyglean.decode_many(iterable)
    assert type(raised.value) is error
    if error is not ValueError:
        assert "from the iterable" in str(raised.value)

    def reports():
        yield SAMPLE
        raise KeyError("from the iterable")

    with pytest.raises(KeyError, match="from the iterable"):
        skyglean.decode_many(reports())


def test_text_that_is_no_utf8_is_refused_or_replaced():
    # A str with a lone surrogate has no UTF-8 form: UnicodeEncodeError (a ValueError).
    with pytest.raises(UnicodeEncodeError):
        skyglean.decode("METAR KXYZ \udc80")
    with pytest.raises(UnicodeEncodeError, match=r"\(report 0\)"):
        skyglean.decode_many(["METAR KXYZ \udc80"])
    with pytest.raises(UnicodeEncodeError, match=r"surrogates not allowed \(report 4098\)"):
        skyglean.decode_many([SAMPLE] * 4098 + ["METAR KXYZ \udc80"])
    # Bytes are anything: a byte outside UTF-8 is U+FFFD in a text.
    assert skyglean.decode(b"METAR KXYZ 121756Z RMK CIG 002 RY\xff")["cig2ndSiteLoc"] == "RY\ufffd"


def test_nul_ends_the_report():
    cut = skyglean.decode("METAR KXYZ 121756Z 27015KT\x00 10SM 18/12")
    assert cut == skyglean.decode("METAR KXYZ 121756Z 27015KT")
    assert skyglean.decode(b"\x00METAR KXYZ 121756Z") == {}
    assert "10SM" not in skyglean.printout("METAR KXYZ 121756Z\x00 10SM")


@pytest.mark.parametrize("size", [10_000, 1_000_000, 20_000_000])
def test_very_long_reports(size):
    groups = ("METAR KXYZ 121756Z " + "27015KT RMK AO2 SLP132 " * (size // 23))[:size]
    assert skyglean.decode(groups)["stationId"] == "KXYZ"
    one_group = "METAR KXYZ 121756Z " + "9" * size
    assert skyglean.decode(one_group)["stationId"] == "KXYZ"
    assert skyglean.decode_many([groups, one_group.encode()])[1]["stationId"] == "KXYZ"
    assert skyglean.printout(one_group).count("\n") < 100


def test_version_and_stub():
    import pathlib
    import re

    assert re.fullmatch(r"\d+\.\d+\.\d+", skyglean.__version__)
    package = pathlib.Path(skyglean.__file__).parent
    assert (package / "__init__.pyi").is_file() and (package / "py.typed").is_file()
    for name in ("decode", "decode_many", "printout"):
        assert getattr(skyglean, name).__doc__


# Run in a process of its own under an address-space limit: two threads call every
# function, each way that raises included, once the main thread has taken all memory
# there is; one of them has called the module before, while memory was there, the
# other not. Every call returns or raises (MemoryError when nothing is left); none may
# end the process.
UNDER_NO_MEMORY = r"""
import ctypes, resource, sys, threading
import skyglean

report = sys.argv[1]
done = []
ready = threading.Barrier(3)
go = threading.Event()


def calls(before):
    if before:
        skyglean.decode(report)
    ready.wait()
    go.wait()
    for call, arg in [(skyglean.decode, "12"), (skyglean.decode, None), (skyglean.decode, report),
                      (skyglean.decode, report + " A2992" * 300), (skyglean.printout, report),
                      (skyglean.decode_many, ["12", report]), (skyglean.decode_many, [report, 5]),
                      (skyglean.decode_many, 12)]:
        try:
            call(arg)
        except (MemoryError, skyglean.DecodeError, TypeError):
            pass
    done.append(before)


pages = int(open("/proc/self/statm").read().split()[0])
resource.setrlimit(resource.RLIMIT_AS, (pages * 4096 + (64 << 20), resource.RLIM_INFINITY))
threads = [threading.Thread(target=calls, args=(before,)) for before in (True, False)]
for thread in threads:
    thread.start()
ready.wait()
malloc = ctypes.CDLL(None).malloc
malloc.restype, malloc.argtypes = ctypes.c_void_p, [ctypes.c_size_t]
size = 1 << 30
while size >= 16:
    try:
        while malloc(size):
            pass
    except MemoryError:
        pass
    size //= 2
go.set()
for thread in threads:
    thread.join()
sys.exit(0 if len(done) == 2 else 3)
"""


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads /proc and takes the C library's malloc")
def test_no_memory_raises_memory_error_in_any_thread():
    if "asan" in os.environ.get("LD_PRELOAD", ""):
        pytest.skip("under AddressSanitizer, whose allocator ends the process when memory runs out")
    for _ in range(3):
        run = subprocess.run([sys.executable, "-c", UNDER_NO_MEMORY, SAMPLE], stderr=subprocess.PIPE,
                             timeout=120)
        assert run.returncode == 0, run.stderr.decode(errors="replace")
