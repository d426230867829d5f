#!/usr/bin/env python3
"""A mistake in a level source stops the level build with the file, the line and what is wrong."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
GOOD = ["kinds H S T", "board", "H* S  T", "S  T* H", "T  H  S*"]

# (what is wrong, the source's lines, the line reported, words of the message)
CASES = [
    ("unknown letter", GOOD[:3] + ["S  Q  H"] + GOOD[4:], 4, "unknown letter 'Q'"),
    ("a row of the wrong length", GOOD[:4] + ["T  H"], 5, "a row of 2 cells; the first row has 3"),
    ("two stars", GOOD[:4] + ["T  H  S"], 2, "2 stars on the board; a level has exactly 3"),
    ("four stars", GOOD[:4] + ["T* H  S*"], 2, "4 stars on the board"),
    ("no refill kinds", ["kinds", *GOOD[1:]], 1, "no refill kinds"),
    ("no kinds line", ["# a comment", *GOOD[1:]], 1, "no refill kinds"),
    ("unknown kind", ["kinds H Q", *GOOD[1:]], 1, "unknown kind 'Q'"),
    ("a star sign that is not a star", GOOD[:3] + ["S  T*! H"] + GOOD[4:], 4, "bad cell 'T*!'"),
    ("no board", ["kinds H S"], 1, "no board"),
]


class LevelBuildErrors(unittest.TestCase):
    def build(self, lines):
        with tempfile.TemporaryDirectory() as folder:
            source = Path(folder) / "level99.txt"
            source.write_text("\n".join(lines) + "\n")
            run = subprocess.run([sys.executable, str(HERE / "build_levels.py"), folder, str(Path(folder) / "out")],
                                 capture_output=True, text=True)
            return run, source, (Path(folder) / "out" / "level99.bytes").exists()

    def test_every_mistake_names_the_file_the_line_and_what_is_wrong(self):
        for what, lines, line, words in CASES:
            with self.subTest(what):
                run, source, written = self.build(lines)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(f"{source}:{line}: ", run.stderr)
                self.assertIn(words, run.stderr)
                self.assertNotIn("Traceback", run.stderr)
                self.assertFalse(written)

    def test_a_good_source_builds(self):
        run, _, written = self.build(GOOD)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(written)


if __name__ == "__main__":
    unittest.main()
