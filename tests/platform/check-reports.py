#!/usr/bin/env python3
"""Reads back what the checker wrote of the platform class (platform/class/):
the grade book as a spreadsheet would, with Python's csv module, and the
JUnit report with an XML parser, and checks each student's row and suite.

    check-reports.py csv FILE fr|en
    check-reports.py junit FILE fr|en
"""
import csv
import sys
import xml.etree.ElementTree as ElementTree

# student: platform ID, passes, the first reason's start (French, English), built
CLASS = {
    "Bernard Léa": ("3456", False, ("Ne compile pas : main.cpp:15:12: ", "Does not compile: main.cpp:15:12: "), False),
    "Dupont Élise": ("1234", True, ("", ""), True),
    "Garcia Inès": ("8901", False, ("Rien n'a été rendu", "Nothing handed in"), False),
    "Leroy Nina": ("5678", True, ("", ""), True),
    "Martin Paul": ("2345", False, ("La ligne 4 n'est pas celle attendue.", "Line 4 is not the expected one."), True),
    "Moreau Tom": ("6789", True, ("", ""), True),
    "Petit Hugo": ("7890", False, ("Rien n'a été rendu : aucune source", "Nothing handed in: no C or C++ source"),
                   False),
    "Roux Chloé": ("4567", True, ("", ""), True),
}
# The build's column and the first check's, as each language names them.
BUILD = {True: "la compilation", False: "the build"}
FIRST_CHECK = {True: "la transcription, dans un tube", False: "the transcript, on a pipe"}
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def check_csv(path, french):
    raw = open(path, "rb").read()
    bom = raw.startswith(b"\xef\xbb\xbf")
    expect(bom == french, f"byte order mark: {bom}, expected {french}")
    text = raw.decode("utf-8-sig")
    rows = list(csv.reader(text.splitlines(), delimiter=";" if french else ","))
    header = rows[0]
    words = (["Élève", "Identifiant", "Résultat", "Note /20", "Défauts", "Première raison"] if french
             else ["student", "ID", "result", "mark /20", "faults", "first reason"])
    expect(header[:6] == words, f"header {header[:6]}")
    expect(header[6] == BUILD[french] and header[7] == FIRST_CHECK[french], f"check columns {header[6:8]}")
    expect(header[-1] == ("Durée (s)" if french else "time (s)"), f"last column {header[-1]}")
    expect(len(header) > 10, f"{len(header)} columns: one for each check expected")
    passes, fails, not_run = ("passe", "échoue", "non faite") if french else ("passes", "fails", "not run")
    by_student = {row[0]: row for row in rows[1:]}
    expect(sorted(by_student) == sorted(CLASS), f"students {sorted(by_student)}")
    for student, (platform_id, passing, reasons, built) in CLASS.items():
        row = by_student.get(student)
        if row is None:
            continue
        expect(len(row) == len(header), f"{student}: {len(row)} fields for {len(header)} columns")
        expect(row[1] == platform_id, f"{student}: ID {row[1]}")
        expect(row[2] == (passes if passing else fails), f"{student}: result {row[2]}")
        # The lesson's five lines weigh 8 of 20: line 4 wrong costs them.
        mark = "20" if passing else ("12" if built else "0")
        expect(row[3] == mark, f"{student}: mark {row[3]}, expected {mark}")
        expect(row[4] == ("0" if passing else "1"), f"{student}: faults {row[4]}")
        reason = reasons[0 if french else 1]
        expect(row[5].startswith(reason) and (reason or not row[5]), f"{student}: first reason {row[5]!r}")
        expect(row[6] == (passes if built else fails), f"{student}: Build {row[6]}")
        states = set(row[7:-1])
        same = "même défaut" if french else "same fault"
        if not built:
            expect(states == {not_run}, f"{student}: checks {states}, expected all not run")
        elif passing:
            expect(states == {passes}, f"{student}: checks {states}")
        else:
            # The fault in the column of the check that found it first, and
            # only there: the later ones that found it say so.
            expect(row[7] == fails and row[7:-1].count(fails) == 1 and states <= {fails, passes, same},
                   f"{student}: checks {row[7:-1]}")
        seconds = float(row[-1].replace(",", ".") if french else row[-1])
        expect(seconds >= 0 and ("," in row[-1]) == french, f"{student}: time {row[-1]}")


def check_junit(path, french):
    root = ElementTree.parse(path).getroot()
    expect(root.tag == "testsuites", f"root {root.tag}")
    suites = {suite.get("name"): suite for suite in root.findall("testsuite")}
    expect(sorted(suites) == sorted(CLASS), f"suites {sorted(suites)}")
    total = 0
    for student, (platform_id, passing, reasons, built) in CLASS.items():
        suite = suites.get(student)
        if suite is None:
            continue
        cases = suite.findall("testcase")
        total += len(cases)
        expect(int(suite.get("tests")) == len(cases) > 10, f"{student}: {suite.get('tests')} tests, {len(cases)} cases")
        names = [case.get("name") for case in cases]
        expect(names[0] == BUILD[french] and names[1] == FIRST_CHECK[french], f"{student}: cases {names[:2]}")
        prop = suite.find("properties/property[@name='platform_id']")
        expect(prop is not None and prop.get("value") == platform_id, f"{student}: platform_id")
        failed = [case for case in cases if case.find("failure") is not None]
        skipped = [case for case in cases if case.find("skipped") is not None]
        expect(int(suite.get("failures")) == len(failed), f"{student}: failures {suite.get('failures')}")
        expect(int(suite.get("skipped")) == len(skipped), f"{student}: skipped {suite.get('skipped')}")
        reason = reasons[0 if french else 1]
        if passing:
            expect(not failed and not skipped, f"{student}: passes, yet {len(failed)} failures")
        elif not built:
            message = cases[0].find("failure").get("message") if failed else ""
            expect(failed == cases[:1] and message.startswith(reason), f"{student}: Build failure {message!r}")
            expect(len(skipped) == len(cases) - 1, f"{student}: {len(skipped)} skipped")
        else:
            first = cases[1].find("failure")
            expect(first is not None and first.get("message") == reason, f"{student}: failure of {FIRST_CHECK[french]}")
            expect(first is not None and "\n" in first.text, f"{student}: the failure's text holds its details")
    expect(int(root.get("tests")) == total, f"testsuites: {root.get('tests')} tests, {total} cases")


def main():
    mode, path, language = sys.argv[1:4]
    {"csv": check_csv, "junit": check_junit}[mode](path, language == "fr")
    for failure in failures:
        print(f"{path}: {failure}")
    print(f"{path}: {'ok' if not failures else str(len(failures)) + ' failures'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
