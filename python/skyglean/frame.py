"""decode_frame: decoded reports as a pandas DataFrame, one row a report.

The columns are filled in C++ (skyglean._skyglean._frame), one 2-D numpy array for
each type; a column is a row of its block, wrapped here as the pandas array of its
type without a copy. pandas is imported on the first call, so that the rest of the
module works without it.
"""

from . import _skyglean

_COLUMNS = None


def _columns():
    global _COLUMNS
    if _COLUMNS is None:
        _COLUMNS = _skyglean._frame_columns()
    return _COLUMNS


def _string_array(cells, dtype):
    """The cells (str or pandas.NA, as _frame fills them) as a pandas string array,
    without looking at every cell again where pandas allows it."""
    from pandas.core.arrays.string_ import StringArray

    try:
        return StringArray._simple_new(cells, dtype)
    except (AttributeError, TypeError):
        return StringArray(cells)


def decode_frame(reports, year=None, month=None):
    import pandas as pd

    if isinstance(reports, (str, bytes, bytearray, memoryview)):
        raise TypeError("decode_frame takes an iterable of reports, not one report; use decode for one")
    if not isinstance(reports, list):
        reports = list(reports)
    return _frame_of(_skyglean._frame(reports, year, month, pd.NA))


def _archive_frame(block, year=None, month=None, head=None):
    """decode_frame's frame of a block of an archive's lines (bytes, whole lines), read
    as skyglean-batch reads a file: a row a line but for the date lines, whose dates
    put the reports they head in their month, as a date prefix does (head: the date a
    date line before the block leaves, as _skyglean._date_after gives it); and the
    index of each row's line within the block."""
    import pandas as pd

    *blocks, lines = _skyglean._frame_block(block, year, month, pd.NA, head)
    return _frame_of(blocks), lines


def _frame_of(blocks):
    """The DataFrame of the column blocks that _frame and _frame_block fill."""
    import pandas as pd

    ints, int_missing, floats, float_missing, flags, texts = blocks
    string = pd.StringDtype()
    columns = {}
    for name, kind, index, *_ in _columns():
        if kind == "Int32":
            columns[name] = pd.arrays.IntegerArray(ints[index], int_missing[index])
        elif kind == "Float64":
            columns[name] = pd.arrays.FloatingArray(floats[index], float_missing[index])
        elif kind == "bool":
            columns[name] = flags[index]
        else:
            columns[name] = _string_array(texts[index], string)
    return pd.DataFrame(columns, copy=False)


decode_frame.__doc__ = """decode_frame(reports, year=None, month=None) -> pandas.DataFrame

Decodes every report of an iterable, in order, into a DataFrame with one row a report
and the columns listed in docs/frame.md: the record's fields and the entries of its
lists as numbered columns (cloudGroup_1_cloudType, rvr_2_visRange, wxObstruct_1), ints
as Int32 and floats as Float64 (missing where the report has no value), flags as bool
(False where not reported), texts as string. A row holds exactly what decode_many's
dict for the report holds. A report that does not decode has its error number in the
column "error" (missing for the others) and nothing else. With year and month, each
report is put in that month (obYear, obMonth), as decode does.
"""
