"""skyglean.decode_frame against decode_many, its column types, its page, and the
year= and month= keywords of decode, decode_many and decode_frame."""

import json
import math
import subprocess

import pytest
import skyglean
from conftest import ROOT
from test_decode import HOSTILE, SAMPLE

pd = pytest.importorskip("pandas", reason="pandas absent (python3-pandas)")
np = pytest.importorskip("numpy")
from skyglean import _skyglean, frame_doc  # noqa: E402

COLUMNS = _skyglean._frame_columns()


def expected_cell(decoded, name, list_key, entry):
    """What decode_many's dict holds for a column, None where it holds nothing."""
    if not list_key:
        return decoded.get(name)
    held = decoded.get(list_key)
    if held is None:
        return None
    if entry == 0:  # a sub-record: dvr_visRange
        return held.get(name[len(list_key) + 1:])
    if entry > len(held) or held[entry - 1] is None:
        return None
    item = held[entry - 1]
    if name == f"{list_key}_{entry}":  # an entry of a text list
        return item
    return item.get(name[len(f"{list_key}_{entry}_"):])


def same_cell(got, want, kind):
    if kind == "bool":
        return isinstance(got, (bool, np.bool_)) and got == (want is True)
    if want is None:
        return got is pd.NA
    if kind == "Float64":
        return (isinstance(got, (float, np.floating)) and got == want
                and math.copysign(1, got) == math.copysign(1, want))
    if kind == "Int32":
        return isinstance(got, (int, np.integer)) and got == want
    return isinstance(got, str) and got == want


def assert_frame_is_dicts(frame, dicts):
    assert len(frame) == len(dicts)
    assert list(frame.columns) == [c[0] for c in COLUMNS]
    for name, kind, _index, _unit, _meaning, list_key, entry in COLUMNS:
        cells = frame[name].tolist()
        for row, (got, decoded) in enumerate(zip(cells, dicts)):
            if name == "error":
                want = decoded.get("error")
            elif "error" in decoded:
                want = None
            else:
                want = expected_cell(decoded, name, list_key, entry)
            assert same_cell(got, want, kind), f"row {row}, {name}: {got!r} for {want!r}"


def test_frame_equals_decode_many_on_the_corpus(corpus_lines):
    texts = [line.decode("utf-8", "surrogateescape") for line in corpus_lines]
    # Bytes, and str the way a file read as text gives them; and a report in a month.
    assert_frame_is_dicts(skyglean.decode_frame(corpus_lines), skyglean.decode_many(corpus_lines))
    frame = skyglean.decode_frame(corpus_lines, year=2026, month=12)
    assert_frame_is_dicts(frame, skyglean.decode_many(corpus_lines, year=2026, month=12))
    assert frame.obYear.notna().sum() > 0.9 * len(frame)
    assert skyglean.decode_frame(texts[:3000]).equals(skyglean.decode_frame(corpus_lines[:3000]))


def test_frame_equals_decode_many_on_hostile_lines():
    # Texts cut inside UTF-8, controls, a NUL, lists with empty entries before full
    # ones, lines that do not decode, a report of 100,000 characters.
    lines = HOSTILE * 3
    assert_frame_is_dicts(skyglean.decode_frame(lines), skyglean.decode_many(lines))


def test_column_types_and_names():
    frame = skyglean.decode_frame([SAMPLE, "12"])
    kinds = {name: kind for name, kind, *_ in COLUMNS}
    for name, dtype in frame.dtypes.items():
        assert str(dtype) == kinds[name], name
    assert {"cloudGroup_1_cloudType", "cloudGroup_6_otherCldPhenom", "rvr_12_visRange",
            "wxObstruct_1", "wxObstruct_10", "dvr_visRange", "partialObscurationAmt_2",
            "recentWx_3_endMinute", "obYear", "error"} <= set(kinds)
    row = frame.iloc[0]
    assert row.stationId == "KXYZ" and row.windGust == 25 and row.altInHg == 29.92
    assert row.wxObstruct_1 == "-RA" and row.wxObstruct_2 is pd.NA
    assert row.cloudGroup_2_cloudType == "OVC" and row.cloudGroup_3_cloudType is pd.NA
    assert not frame.cavok.any() and frame.iloc[1].error == 12
    # Flags are booleans, so ~ works; whole numbers stay whole.
    assert (~frame.cavok).all()
    assert frame.temp.sum() == 18


def test_frame_of_any_iterable_and_of_none():
    frame = skyglean.decode_frame(iter([SAMPLE, SAMPLE.encode(), bytearray(SAMPLE.encode())]))
    assert len(frame) == 3 and frame.stationId.tolist() == ["KXYZ"] * 3
    empty = skyglean.decode_frame([])
    assert len(empty) == 0 and list(empty.columns) == [c[0] for c in COLUMNS]
    # A frame large enough to be filled by several threads is the same frame.
    many = [SAMPLE, "12", HOSTILE[1].decode("latin-1")] * 20000
    big = skyglean.decode_frame(many)
    assert big.iloc[-3:].reset_index(drop=True).equals(skyglean.decode_frame(many[:3]))


@pytest.mark.parametrize("bad, error", [
    (SAMPLE, TypeError),            # one report, not an iterable of them
    ([SAMPLE, 12], TypeError),      # an item that is no report
    ([SAMPLE, "\ud800"], UnicodeEncodeError),
])
def test_frame_refuses_what_is_no_report(bad, error):
    with pytest.raises(error):
        skyglean.decode_frame(bad)


def test_year_and_month_keywords():
    report = "METAR KXYZ 311756Z 27015KT 10SM 18/12 A2992"
    assert "obYear" not in skyglean.decode(report)
    decoded = skyglean.decode(report, year=2026, month=12)
    assert (decoded["obYear"], decoded["obMonth"]) == (2026, 12)
    assert skyglean.decode(report, 2026, 12) == decoded
    # April has no 31st: no month for the report.
    assert "obYear" not in skyglean.decode(report, year=2026, month=4)
    assert skyglean.decode_many([report, "12"], year=2026, month=12) == [decoded, {"error": 12}]
    # An empty line is put in no month, as skyglean-batch writes it: {}.
    assert skyglean.decode("", year=2026, month=12) == {}
    frame = skyglean.decode_frame([report, report], year=2026, month=12)
    assert frame.obYear.tolist() == [2026, 2026] and frame.obMonth.tolist() == [12, 12]
    for kwargs, error in [({"year": 2026}, TypeError), ({"month": 5}, TypeError),
                          ({"year": 2026, "month": 13}, ValueError),
                          ({"year": 0, "month": 1}, ValueError),
                          ({"year": "2026", "month": 1}, TypeError),
                          ({"year": 2026, "month": 1, "day": 1}, TypeError)]:
        for function in (skyglean.decode, skyglean.decode_many, skyglean.decode_frame):
            with pytest.raises(error):
                function([report] if function is not skyglean.decode else report, **kwargs)
    with pytest.raises(TypeError):
        skyglean.printout(report, year=2026, month=1)


def archive_lines(corpus_lines):
    """The archive layouts around corpus reports: a date line before a report (an empty
    line between now and then), a date before a report, and lines that do not decode."""
    lines = []
    for i, line in enumerate(corpus_lines[:2000]):
        if i % 3 == 0:
            lines += [b"2026/12/%02d %02d:55" % (1 + i % 28, i % 24)] + [b""] * (i % 2) + [line]
        elif i % 3 == 1:
            lines.append(b"20261201%02d55 %s" % (i % 24, line))
        else:
            lines.append(line if i % 11 else b"12 no report")
    return lines


def test_frame_of_an_archive_block_is_what_the_batch_decoder_reads(tmp_path, corpus_lines, batch_exe):
    # The example's partitions: a row a line but for the date lines, whose dates, and
    # the prefixes, give the reports their time, as skyglean-batch --json gives it.
    from skyglean.frame import _archive_frame

    lines = archive_lines(corpus_lines)
    block = b"".join(line + b"\n" for line in lines)
    path = tmp_path / "archive.txt"
    path.write_bytes(block)
    for year, month in [(None, None), (2025, 6)]:
        option = ["--year", str(year), "--month", str(month)] if year else []
        objects = [json.loads(line) for line in subprocess.run(
            [str(batch_exe), "--json", *option, str(path)], check=True, stdout=subprocess.PIPE).stdout.splitlines()]
        frame, rows = _archive_frame(block, year, month)
        assert_frame_is_dicts(frame, objects)
        assert rows == [i for i, line in enumerate(lines) if not line.startswith(b"2026/12/")]
    assert frame.time.notna().sum() > 0.9 * (frame.error.isna() & (frame.stationId.notna())).sum()

    # Cut after a date line (and the empty line after it): the date is the next block's
    # head, as the example passes it on.
    cut = next(i for i, line in enumerate(lines)
               if line.startswith(b"2026/12/") and not lines[i + 1] and i > 500) + 2
    first = b"".join(line + b"\n" for line in lines[:cut])
    head = _skyglean._date_after(first, None)
    assert head is not None and _skyglean._date_after(b"\n\n", head) is head
    whole, _ = _archive_frame(block)
    second, rows = _archive_frame(block[len(first):], head=head)
    assert second.equals(whole.iloc[len(whole) - len(second):].reset_index(drop=True))
    assert rows[0] == 0


def test_page_of_the_columns_is_the_modules():
    page = (ROOT / "docs" / "frame.md").read_text(encoding="utf-8")
    assert page == frame_doc.page(), (
        "docs/frame.md is not the page of the module's columns; write it with "
        "PYTHONPATH=build/dev/python /usr/bin/python3 -m skyglean.frame_doc > docs/frame.md")
