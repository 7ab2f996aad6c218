"""The language list and the records it names, as the generator writes them: every row has
its record and every record its row, the rules a tag is read by hold (no tag claimed twice),
and every text field has a note of where it shows and how much room it has.

    python3 -m unittest discover -s tests/tools -p '*_test.py'
"""
import os
import sys
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools"))

from content.language_table import LANGUAGE_TABLE, check_table  # noqa: E402
from content.languages import FIELD_NOTES, FIELDS, LANGUAGES  # noqa: E402


def row(code, language, **more):
    r = {"code": code, "name": code, "language": language, "text": language}
    r.update(more)
    return r


class LanguageList(unittest.TestCase):
    def test_the_committed_list_and_records_agree(self):
        self.assertEqual(check_table(LANGUAGE_TABLE, LANGUAGES), [])
        self.assertEqual(LANGUAGE_TABLE[0]["code"], "EN", "the first row is every tag's fallback")

    def test_every_field_says_where_it_shows_and_its_room(self):
        self.assertEqual(sorted(FIELD_NOTES), sorted(FIELDS),
                         "a field without a note, or a note of no field")
        for field, note in FIELD_NOTES.items():
            self.assertRegex(note, r"\d+ x \d+ at \d+", field)

    def test_a_list_that_does_not_hold_together_is_refused(self):
        base = [row("EN", "en"), row("ZH-CN", "zh", scripts=["Hans"], regions=["CN"])]
        records = {"EN": {}, "ZH-CN": {}, "KO": {}}
        cases = [
            ([row("KO", "ko")], {"EN": {}, "ZH-CN": {}}, "no texts for KO"),
            ([], records, "texts for KO in languages.py, and no row"),
            ([row("KO", "ko"), row("KO", "ko", regions=["KR"])], records, "code KO twice"),
            ([row("KO", "Korean")], records, "language 'Korean'"),
            ([row("KO", "zh", scripts=["hans"])], records, "script 'hans'"),
            ([row("KO", "zh", regions=["CN"])], records, "zh-CN is picked by an earlier row"),
            ([row("KO", "en")], records, "a second row takes every tag of 'en'"),
            ([row("KO", "ko", region=["KR"])], records, "unknown keys ['region']"),
            ([row("KO", "ko", text="")], records, "no glyph language"),
        ]
        for extra, recs, piece in cases:
            with self.subTest(piece=piece):
                problems = check_table(base + extra, recs)
                self.assertTrue(any(piece in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
