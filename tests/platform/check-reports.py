#!/usr/bin/env python3
"""Reads back what the checker wrote of the platform class (platform/class/):
the grade book as a spreadsheet would, with Python's csv module, and the
JUnit report with an XML parser, and checks each student's row and suite.

    check-reports.py csv FILE fr|en
    check-reports.py junit FILE fr|en

and the same of the class in Moodle's groups and flat download (platform/moodle/):

    check-reports.py moodle-csv FILE fr|en
    check-reports.py moodle-junit FILE fr|en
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
    "Petit Hugo": ("7890", False, ("Aucune source C ou C++ rendue", "No C or C++ source handed in"), False),
    "Roux Chloé": ("4567", True, ("", ""), True),
}
# The build's column and the first check's, as each language names them.
BUILD = {True: "la compilation", False: "the build"}
FIRST_CHECK = {True: "la transcription, dans un tube", False: "the transcript, on a pipe"}
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


# The columns' names, in French and in English.
COLUMNS = {
    "student": ("Élève", "student"), "surname": ("Nom", "surname"), "given": ("Prénom", "given name"),
    "id": ("Identifiant", "ID"), "group": ("Groupe", "group"), "result": ("Résultat", "result"),
    "mark": ("Note /20", "mark /20"),
    "faults": ("Défauts", "faults"), "reason": ("Première raison", "first reason"),
    "time": ("Durée (s)", "time (s)"), "original": ("Dossier d'origine", "original name"),
}


def read_csv(path, french):
    """The header, the rows, and each column's index by its key (COLUMNS)."""
    raw = open(path, "rb").read()
    bom = raw.startswith(b"\xef\xbb\xbf")
    expect(bom == french, f"byte order mark: {bom}, expected {french}")
    text = raw.decode("utf-8-sig")
    rows = list(csv.reader(text.splitlines(), delimiter=";" if french else ","))
    header = rows[0]
    at = {key: header.index(names[0 if french else 1]) for key, names in COLUMNS.items()
          if names[0 if french else 1] in header}
    return header, rows[1:], at


def check_csv(path, french):
    header, rows, at = read_csv(path, french)
    expect(header[0] == COLUMNS["student"][0 if french else 1], f"first column {header[0]}")
    expect(all(key in at for key in ("id", "result", "mark", "faults", "reason", "time")), f"header {header}")
    expect([at["result"], at["mark"], at["faults"], at["reason"]] == [at["id"] + 1, at["id"] + 2, at["id"] + 3, at["id"] + 4],
           f"header {header}: result, mark, faults and first reason after the ID")
    build = at["reason"] + 1
    expect(header[build] == BUILD[french] and header[build + 1] == FIRST_CHECK[french],
           f"check columns {header[build:build + 2]}")
    # The platform's folders: the name as downloaded kept, last, after the time.
    expect(at.get("original") == len(header) - 1 and at["time"] == len(header) - 2, f"last columns {header[-2:]}")
    expect(len(header) > 10, f"{len(header)} columns: one for each check expected")
    passes, fails, not_run = ("passe", "échoue", "non faite") if french else ("passes", "fails", "not run")
    by_student = {row[0]: row for row in rows}
    expect(sorted(by_student) == sorted(CLASS), f"students {sorted(by_student)}")
    for student, (platform_id, passing, reasons, built) in CLASS.items():
        row = by_student.get(student)
        if row is None:
            continue
        expect(len(row) == len(header), f"{student}: {len(row)} fields for {len(header)} columns")
        expect(row[at["id"]] == platform_id, f"{student}: ID {row[at['id']]}")
        expect(row[at["result"]] == (passes if passing else fails), f"{student}: result {row[at['result']]}")
        # The lesson's five lines weigh 8 of 20: line 4 wrong costs them.
        mark = "20" if passing else ("12" if built else "0")
        expect(row[at["mark"]] == mark, f"{student}: mark {row[at['mark']]}, expected {mark}")
        expect(row[at["faults"]] == ("0" if passing else "1"), f"{student}: faults {row[at['faults']]}")
        reason = reasons[0 if french else 1]
        first = row[at["reason"]]
        expect(first.startswith(reason) and (reason or not first), f"{student}: first reason {first!r}")
        expect(row[build] == (passes if built else fails), f"{student}: Build {row[build]}")
        expect(row[-1] == f"{student}_{platform_id}_assignsubmission_file_", f"{student}: original name {row[-1]!r}")
        states = set(row[build + 1:at["time"]])
        same = "même défaut" if french else "same fault"
        if not built:
            expect(states == {not_run}, f"{student}: checks {states}, expected all not run")
        elif passing:
            expect(states == {passes}, f"{student}: checks {states}")
        else:
            # The fault in the column of the check that found it first, and
            # only there: the later ones that found it say so.
            checks = row[build + 1:at["time"]]
            expect(checks[0] == fails and checks.count(fails) == 1 and states <= {fails, passes, same},
                   f"{student}: checks {checks}")
        seconds = float(row[at["time"]].replace(",", ".") if french else row[at["time"]])
        expect(seconds >= 0 and ("," in row[at["time"]]) == french, f"{student}: time {row[at['time']]}")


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


# The Moodle class, in the grade book's order (by group, surname, given name):
# name, surname, given name, ID, group, passes, the first reason's start
# (French, English), the parts' names as downloaded.
# The marks on 20: the five lines weigh 8, a wait for input 1, a hand-in
# that does not build gets 0.
MOODLE_MARKS = {"Hugo Fabre": "0", "Inès Garnier": "20", "Camille Lefèvre": "20", "Théo Blanc": "11",
                "Lucas Perrin": "0", "Anne Sophie ROUSSEL": "12", "Zoé Martin": "20", "Adam Nicolas": "12"}
MOODLE = [
    ("Hugo Fabre", "Fabre", "Hugo", "20002", "TD1", False,
     ("Ne se lie pas : deux fonctions main, dans fonc.cpp et dans main.cpp",
      "Does not link: two functions main, in fonc.cpp and in main.cpp"),
     ["Hugo Fabre_20002_assignsubmission_file_"]),
    ("Inès Garnier", "Garnier", "Inès", "20003", "TD1", True, ("", ""), ["Inès Garnier_20003_assignsubmission_file_"]),
    ("Camille Lefèvre", "Lefèvre", "Camille", "20001", "TD1", True, ("", ""),
     ["Camille Lefèvre_20001_assignsubmission_file_", "Camille Lefèvre_20001_assignsubmission_onlinetext_"]),
    ("Théo Blanc", "Blanc", "Théo", "20006", "TD2", False,
     ("La ligne 2 n'est pas celle attendue.", "Line 2 is not the expected one."),
     ["Théo Blanc_20006_assignsubmission_file_"]),
    ("Lucas Perrin", "Perrin", "Lucas", "20004", "TD2", False, ("Ne compile pas : main.cpp:", "Does not compile: main.cpp:"),
     ["Lucas Perrin_20004_assignsubmission_file_"]),
    ("Anne Sophie ROUSSEL", "ROUSSEL", "Anne Sophie", "20005", "TD2", False,
     ("Le programme a écrit plus de 64 Kio sur la sortie standard et a été arrêté : une boucle sans fin ?",
      "The program wrote more than 64 KiB on standard output and was stopped: an endless loop?"),
     ["Anne Sophie ROUSSEL_20005_assignsubmission_file_"]),
    ("Zoé Martin", "Martin", "Zoé", "20007", "TD3", True, ("", ""),
     ["Zoé Martin_20007_assignsubmission_file_", "Zoé Martin_20007_assignsubmission_onlinetext_"]),
    ("Adam Nicolas", "Nicolas", "Adam", "20008", "TD3", False,
     ("La ligne 4 n'est pas celle attendue.", "Line 4 is not the expected one."),
     ["Adam Nicolas_20008_assignsubmission_file_"]),
]


def check_moodle_csv(path, french):
    header, rows, at = read_csv(path, french)
    order = ["student", "surname", "given", "id", "group", "result", "mark", "faults", "reason"]
    expect([at.get(key) for key in order] == list(range(len(order))), f"header {header[:len(order)]}")
    expect(at.get("original") == len(header) - 1 and at.get("time") == len(header) - 2, f"last columns {header[-2:]}")
    expect([row[0] for row in rows] == [student[0] for student in MOODLE], f"rows {[row[0] for row in rows]}")
    passes, fails = ("passe", "échoue") if french else ("passes", "fails")
    for row, (name, surname, given, platform_id, group, passing, reasons, parts) in zip(rows, MOODLE):
        expect(len(row) == len(header), f"{name}: {len(row)} fields for {len(header)} columns")
        expect(row[1:5] == [surname, given, platform_id, group], f"{name}: {row[1:5]}")
        expect(row[at["result"]] == (passes if passing else fails), f"{name}: result {row[at['result']]}")
        expect(row[at["mark"]] == MOODLE_MARKS[name], f"{name}: mark {row[at['mark']]}")
        reason = reasons[0 if french else 1]
        first = row[at["reason"]]
        expect(first.startswith(reason) and (reason or not first), f"{name}: first reason {first!r}")
        expect(row[-1] == " | ".join(parts), f"{name}: original name {row[-1]!r}")


def check_moodle_junit(path, french):
    root = ElementTree.parse(path).getroot()
    suites = {suite.get("name"): suite for suite in root.findall("testsuite")}
    expect(sorted(suites) == sorted(student[0] for student in MOODLE), f"suites {sorted(suites)}")
    for name, surname, given, platform_id, group, passing, reasons, parts in MOODLE:
        suite = suites.get(name)
        if suite is None:
            continue
        properties = {prop.get("name"): prop.get("value") for prop in suite.findall("properties/property")}
        expect(properties == {"platform_id": platform_id, "group": group, "surname": surname, "given_name": given,
                              "original": " | ".join(parts), "mark": MOODLE_MARKS[name], "scale": "20"},
               f"{name}: properties {properties}")
        failures = [failure.text for failure in suite.iter("failure")]
        expect(bool(failures) != passing, f"{name}: {len(failures)} failures")
    # What each fault is told with, whole: its hint.
    texts = {name: "\n".join(failure.text for failure in suites[name].iter("failure"))
             for name in suites if name in ("Lucas Perrin", "Théo Blanc", "Hugo Fabre", "Anne Sophie ROUSSEL")}
    expect("Piste : Le compilateur dit que ces sources demandent C++20 : vérifiez-les avec --std=c++20"
           in texts.get("Lucas Perrin", ""), "Lucas Perrin: the hint that names C++20")
    expect("Il attend avant d'écrire ses cinq lignes" in texts.get("Théo Blanc", "") and
           "console ouverte" not in texts.get("Théo Blanc", ""), "Théo Blanc: the hint of a program that reads first")
    expect("Piste : Un programme n'a qu'une fonction main" in texts.get("Hugo Fabre", "") and
           "/tmp/" not in texts.get("Hugo Fabre", ""), "Hugo Fabre: two mains, no temporary path")
    expect("lignes ; il en faut 5" not in texts.get("Anne Sophie ROUSSEL", ""), "Anne Sophie ROUSSEL: the cap, not a count of lines")


def main():
    mode, path, language = sys.argv[1:4]
    {"csv": check_csv, "junit": check_junit, "moodle-csv": check_moodle_csv,
     "moodle-junit": check_moodle_junit}[mode](path, language == "fr")
    for failure in failures:
        print(f"{path}: {failure}")
    print(f"{path}: {'ok' if not failures else str(len(failures)) + ' failures'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
