#!/usr/bin/env python3
"""validate_schema.py SCHEMA LINES [--invalid]

Checks SCHEMA against its draft's own schema, then every line of LINES (one JSON
object a line) against SCHEMA. Prints the number of each line that fails with its
first error, and "validated N" at the end; exits 1 when a line fails. With --invalid
every line must fail instead (the schema's refusals are tested that way).
"""
import json
import sys

import jsonschema


def main():
    schema_path, lines_path = sys.argv[1], sys.argv[2]
    want_invalid = "--invalid" in sys.argv[3:]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    count = failed = 0
    with open(lines_path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            count += 1
            error = jsonschema.exceptions.best_match(validator.iter_errors(json.loads(line)))
            if want_invalid and error is None:
                failed += 1
                print(f"line {number}: accepted, but should be refused: {line.strip()}")
            elif not want_invalid and error is not None:
                failed += 1
                if failed <= 20:
                    print(f"line {number}: {error.message} at {list(error.absolute_path)}: {line.strip()}")
    print(f"validated {count}, failed {failed}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
