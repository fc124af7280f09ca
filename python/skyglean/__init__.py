"""Decoder for METAR and SPECI aviation routine weather reports.

    >>> import skyglean
    >>> skyglean.decode("METAR KXYZ 121756Z 27015KT 10SM CLR 18/12 A2992")["temp"]
    18

decode(report) gives a dict with the keys and values of the JSON object that
skyglean-batch --json writes for the same line; decode_many(reports) decodes an
iterable of reports into a list of such dicts, with {"error": 12} for a report that
does not decode; printout(report) gives the labelled print-out of the skyglean
program. A report without a station identifier raises DecodeError (code 12).
decode_frame(reports) gives a pandas DataFrame, one row a report, its columns filled
in C++ (docs/frame.md lists them). decode, decode_many and decode_frame take year= and
month= to put the reports in a month (obYear, obMonth): a report holds only its day.
"""

from ._skyglean import DecodeError, __version__, decode, decode_many, printout
from .frame import decode_frame

__all__ = ["DecodeError", "__version__", "decode", "decode_frame", "decode_many", "printout"]
