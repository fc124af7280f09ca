from typing import Any, Iterable, Optional, Union

__version__: str

# A decoded report: the fields that hold a value under the record's field names, as in
# skyglean-batch --json. A value is an int, a float, True, a str, a dict of a
# sub-record, or a list of those with None for an empty entry.
Decoded = dict[str, Any]
Report = Union[str, bytes, bytearray, memoryview]

class DecodeError(ValueError):
    code: int
    """The decoder's error number: 12 when no station identifier stands where one is required."""

def decode(report: Report, year: Optional[int] = None, month: Optional[int] = None) -> Decoded:
    """Decodes one report; raises DecodeError when it does not decode. With year and
    month, the report is put in that month (obYear, obMonth)."""

def decode_many(reports: Iterable[Report], year: Optional[int] = None,
                month: Optional[int] = None) -> list[Decoded]:
    """Decodes every report, in order; {"error": 12} stands for one that does not decode."""

def decode_frame(reports: Iterable[Report], year: Optional[int] = None,
                 month: Optional[int] = None) -> Any:
    """Decodes every report, in order, into a pandas DataFrame, one row a report, with
    the columns of docs/frame.md; a report that does not decode has its error number in
    the column "error"."""

def printout(report: Report) -> str:
    """The labelled print-out of the skyglean program for one report."""
