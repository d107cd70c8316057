#!/usr/bin/env python3
"""The short crash-safety series: 20 kills at random moments of play (tests/crash/run; run it by
hand for the long series of 200).

Usage: test_crash_safety.py <path of the quillet binary>
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

if __name__ == "__main__":
    script = os.path.join(HERE, "..", "crash", "run")
    sys.exit(subprocess.call([sys.executable, script, sys.argv[1], "--runs", "20"]))
