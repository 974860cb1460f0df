#!/usr/bin/env python3
"""The cost sweep's judgement of a shape's steps, on stand-in costs: a cost
that grows as the square of its input fails on a ladder of tens (and of
thirds) long before the budget, one that grows linearly passes all the way,
and a step past the budget, or not done in time, fails at once."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "fuzz", "costsweep"))
import costsweep  # noqa: E402
import shapes  # noqa: E402

FLOOR = costsweep.Step(0, 0.05, 20.0, 0.1, False)


def sweep(ladder, seconds_of, mb_of=lambda n: 0.0):
    """The first step judged wrong and its problem, or None."""
    steps = []
    for n in ladder:
        steps.append(costsweep.Step(n, FLOOR.seconds + seconds_of(n), FLOOR.mb + mb_of(n), 1.0,
                                    False))
        problem = costsweep.judge(steps, FLOOR, 10.0, 150.0, 60)
        if problem:
            return n, problem
    return None


class JudgementTest(unittest.TestCase):
    def test_growth_faster_than_the_input_fails_before_the_budget(self):
        tens = shapes.tens(10, 10_000)
        thirds = shapes.tens(10, 10_000, True)
        cases = [
            # (what, ladder, seconds of n, megabytes of n, the step it fails at)
            ("quadratic time", tens, lambda n: 3e-8 * n * n, lambda n: 0.0, 10_000),
            ("quadratic time, thirds", thirds, lambda n: 3e-8 * n * n, lambda n: 0.0, 10_000),
            ("linear time", tens, lambda n: 3e-4 * n, lambda n: 0.0, None),
            ("linear memory", tens, lambda n: 0.0, lambda n: 0.01 * n, None),
            ("constant", tens, lambda n: 0.01, lambda n: 1.0, None),
        ]
        for what, ladder, seconds_of, mb_of, fails_at in cases:
            with self.subTest(what):
                found = sweep(ladder, seconds_of, mb_of)
                if fails_at is None:
                    self.assertIsNone(found)
                else:
                    self.assertIsNotNone(found)
                    self.assertEqual(found[0], fails_at, found[1])
                    self.assertIn("grew", found[1])
                    self.assertLess(seconds_of(found[0]), 10.0)
                    self.assertLess(mb_of(found[0]), 150.0)

    def test_past_the_budget_or_the_time_fails_at_once(self):
        over_time = costsweep.Step(10, FLOOR.seconds + 10.5, FLOOR.mb, 11, False)
        self.assertIn("over the budget of 10 s", costsweep.judge([over_time], FLOOR, 10.0, 150.0, 60))
        over_memory = costsweep.Step(10, FLOOR.seconds, FLOOR.mb + 151, 1, False)
        self.assertIn("over the budget of 150 MB",
                      costsweep.judge([over_memory], FLOOR, 10.0, 150.0, 60))
        killed = costsweep.Step(10, 1.0, FLOOR.mb, 60, True, "no pages")
        self.assertIn("not done within 60 s", costsweep.judge([killed], FLOOR, 10.0, 150.0, 60))


if __name__ == "__main__":
    unittest.main()
