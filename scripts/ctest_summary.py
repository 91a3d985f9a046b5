#!/usr/bin/env python3
"""Counts the results in ctest's JUnit files (ctest --output-junit) and names every skipped test
with the reason GoogleTest gave, so that no skip goes unseen.

    scripts/ctest_summary.py FILE...   prints "skipped: NAME: REASON" lines, then
                                       "PASSED FAILED SKIPPED" as the last line
"""
import sys
import xml.etree.ElementTree as ElementTree


def skip_reason(output):
    # GoogleTest prints "file:line: Skipped" and then the message of GTEST_SKIP().
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines):
            return lines[i + 1].strip()
    return "no reason given"


def main(paths):
    passed = failed = skipped = 0
    for path in paths:
        for case in ElementTree.parse(path).getroot().iter("testcase"):
            if case.get("status") == "disabled":
                skipped += 1
                print("skipped: %s: disabled" % case.get("name"))
            elif case.find("skipped") is not None:
                skipped += 1
                print("skipped: %s: %s" % (case.get("name"),
                                           skip_reason(case.findtext("system-out") or "")))
            elif case.find("failure") is not None or case.get("status") != "run":
                failed += 1
            else:
                passed += 1
    print(passed, failed, skipped)


if __name__ == "__main__":
    main(sys.argv[1:])
