"""Writes the page of decode_frame's columns (docs/frame.md) from the module's own list,
which is walked from the field table:

    PYTHONPATH=build/dev/python /usr/bin/python3 -m skyglean.frame_doc > docs/frame.md
"""

import sys

from . import _skyglean

HEAD = """# The columns of decode_frame

`skyglean.decode_frame(reports, year=None, month=None)` gives a pandas DataFrame with
one row a report, in order, and these columns, in this order. The page is written from
the field table by `python3 -m skyglean.frame_doc`; a test holds it against the module.

Types: `Int32` and `Float64` are pandas' nullable numbers, missing (`<NA>`) where the
report has no value; `bool` is False where the report does not say so; `string` is
pandas' string type, missing where the report has no text. A row holds what
`decode_many`'s dict of the report holds: a float is the number of the JSON's digits,
an entry of a list past the list's end in JSON is missing. The entries of the arrays
are numbered from 1 (`cloudGroup_1_cloudType` is the first layer's cover). A report
that does not decode has its error number in `error` and every other column missing
(or False).

| column | type | unit | meaning |
| --- | --- | --- | --- |
"""


def page():
    rows = []
    for name, kind, _index, unit, meaning, list_key, entry in _skyglean._frame_columns():
        if list_key and entry:
            meaning = f"entry {entry} of {list_key}: {meaning}"
        elif list_key and list_key != name:
            meaning = f"{list_key}: {meaning}"
        rows.append(f"| `{name}` | {kind} | {unit} | {meaning} |\n")
    return HEAD + "".join(rows)


if __name__ == "__main__":
    sys.stdout.write(page())
