#!/usr/bin/env python3
"""Runs the commands README.md and docs/*.md show in fenced shell blocks.

Usage: scripts/check-docs.py BUILD_DIR [-j JOBS] [--list]

Every ```sh (or bash, shell) block of the pages is checked; each command in it is of one of two kinds:

- long: a command that installs packages, builds a tree or runs for many minutes: the whole test
  suite and the build (scripts/test.sh, scripts/build.sh), the package install (needs root and the
  network), fuzzing (scripts/fuzz.sh, a clang build and its fuzz binaries). Running them here would
  repeat the run that called this check, or need what CI has not got. So they are only checked:
  each script exists, is executable and parses (`bash -n`), and each flag it is given appears among
  the script's own (or, for the arguments scripts/test.sh hands on, among ctest's); a fuzzing build's
  CMake options exist and its fuzz targets and seed corpora are there.
- quick: everything else (the program's runs, the demos, the level runner, ctest on one label, the
  benchmarks). The quick commands of a block run for real, in their order, with bash, from a copy of
  the source tree whose build/none is BUILD_DIR: a page's `build/none/...` paths name the tree just
  built, and what a command writes in its current folder (screenshots) lands in a scratch folder.
  Each block gets fresh NXKIT_HOME, HOME, TMPDIR and XDG folders and a fresh `$home` (the data
  folder the pages name), so no run touches a real home folder. A block passes when it exits 0
  within its time and the programs took every flag it gave them. A demo whose page asks for a
  seeded data folder runs over the fresh one: this checks the command and its flags; what the demo
  shows is its CTest test's to check.
  Program runs are shortened without changing what they show:
    * `scripts/run.sh` runs the built program directly: what the script does first, the package
      check and the build, has just been done by the caller;
    * a run without `--headless` (a window) runs headless for two frames: CI has no display;
    * a headless run draws one frame in eight (`--draw-every 8`): every frame still updates and
      the frames shot are drawn, so the run is the same at a fraction of the time.
"""
import argparse
import concurrent.futures
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
QUICK_TIMEOUT = 900  # seconds a block may run on a busy machine
FENCE = re.compile(r'^(\s*)```(\w*)\s*$')
SHELL_LANGS = {'sh', 'bash', 'shell'}
PROGRAMS = ('build/none/tools/nxapp', 'build/none/tools/nxapp-noads', 'scripts/run.sh')
LONG_SCRIPTS = ('scripts/test.sh', 'scripts/install-deps.sh', 'scripts/fuzz.sh', 'scripts/build.sh')
# what a program prints when it does not take a flag
REFUSED_FLAG = re.compile(r'Ignoring bad flag|unknown or incomplete flag')


class Block:
    def __init__(self, page, line, text):
        self.page = page
        self.line = line
        self.text = text

    def where(self):
        return '%s:%d' % (self.page, self.line)

    def commands(self):
        """Logical lines: continuations joined, comments and blank lines left out."""
        joined = re.sub(r'\\\n\s*', ' ', self.text)
        return [line.strip() for line in joined.split('\n')
                if line.strip() and not line.strip().startswith('#')]


def read_blocks(pages):
    blocks = []
    for page in pages:
        lines = page.read_text(encoding='utf-8').split('\n')
        inside = None
        for number, line in enumerate(lines, 1):
            match = FENCE.match(line)
            if inside is None and match:
                inside = (number, match.group(1), match.group(2), [])
            elif inside is not None and match and match.group(2) == '':
                start, indent, lang, body = inside
                if lang in SHELL_LANGS:
                    text = '\n'.join(l[len(indent):] if l.startswith(indent) else l for l in body)
                    blocks.append(Block(page.relative_to(ROOT), start, text))
                inside = None
            elif inside is not None:
                inside[3].append(line)
        if inside is not None:
            blocks.append(Block(page.relative_to(ROOT), inside[0], None))
    return blocks


def program_words(command):
    """The command's words from its program on, the environment settings before it left out."""
    words = shlex.split(command)
    while words and re.match(r'^\w+=', words[0]):
        words.pop(0)
    return words or ['']


def is_long(command):
    program = program_words(command)[0]
    return program in LONG_SCRIPTS or program == 'cmake' or program.startswith('build/fuzz/')


def script_flags_ok(script, args):
    """Each flag given appears in the script; test.sh hands the rest on to ctest."""
    text = (ROOT / script).read_text(encoding='utf-8')
    ctest_help = None
    for arg in args:
        if not arg.startswith('-'):
            continue
        if arg in text:
            continue
        if script == 'scripts/test.sh':
            if ctest_help is None:
                ctest_help = subprocess.run(['ctest', '--help'], capture_output=True, text=True).stdout
            if re.search(r'(^|\s)' + re.escape(arg) + r'\b', ctest_help):
                continue
        return 'the script takes no flag %s' % arg
    return None


def check_long(commands):
    """None when the scripts and targets are there and take the flags they are given."""
    for cmd in commands:
        words = program_words(cmd)
        if words[0] in LONG_SCRIPTS:
            path = ROOT / words[0]
            if not os.access(path, os.X_OK):
                return '%s is missing or not executable' % words[0]
            if subprocess.run(['bash', '-n', str(path)]).returncode != 0:
                return '%s does not parse' % words[0]
            problem = script_flags_ok(words[0], words[1:])
            if problem:
                return '%s: %s' % (words[0], problem)
        elif words[0] == 'cmake':
            cmake_text = '\n'.join(p.read_text(encoding='utf-8') for p in
                                   [ROOT / 'CMakeLists.txt', *sorted((ROOT / 'cmake').glob('*.cmake'))])
            for option in re.findall(r'-D(\w+)=', cmd):
                if option not in cmake_text:
                    return 'no CMake option %s' % option
        elif words[0].startswith('build/fuzz/fuzz/'):
            target = Path(words[0]).name
            if not (ROOT / 'fuzz' / (target + '.cpp')).is_file():
                return 'no fuzz target fuzz/%s.cpp' % target
            if not (ROOT / 'fuzz' / 'corpus' / target).is_dir():
                return 'no seed corpus fuzz/corpus/%s' % target
        else:
            return 'a long block runs %s, which this check does not know' % words[0]
    return None


def shorten(command):
    """The same program run, in the short form the module comment gives."""
    if not any(program in command for program in PROGRAMS):
        return command
    command = command.replace('scripts/run.sh',
                              'env NXKIT_ASSETS="${NXKIT_ASSETS:-$PWD/build/none/bundle}" build/none/tools/nxapp')
    if '--headless' not in command:
        return command + ' --headless --frames 2'
    if '--draw-every' not in command:
        return command + ' --draw-every 8'
    return command


def mirror(build_dir, scratch):
    """A copy of the source tree by links, with build/none pointing at the build folder."""
    tree = scratch / 'tree'
    tree.mkdir()
    for entry in ROOT.iterdir():
        if entry.name not in ('build', '.git'):
            (tree / entry.name).symlink_to(entry)
    (tree / 'build').mkdir()
    (tree / 'build' / 'none').symlink_to(build_dir)
    return tree


def run_quick(commands, build_dir):
    with tempfile.TemporaryDirectory(prefix='check-docs-') as name:
        scratch = Path(name)
        tree = mirror(build_dir, scratch)
        env = dict(os.environ)
        for var in ('NXKIT_HOME', 'NXKIT_ASSETS', 'NXKIT_CLOUD_STORE'):
            env.pop(var, None)
        env.update({'HOME': str(scratch / 'user'), 'XDG_DATA_HOME': str(scratch / 'user/data'),
                    'XDG_CACHE_HOME': str(scratch / 'user/cache'),
                    'XDG_CONFIG_HOME': str(scratch / 'user/config'), 'home': str(scratch / 'home'),
                    'NXKIT_HOME': str(scratch / 'default-home'), 'TMPDIR': str(scratch),
                    'SDL_VIDEODRIVER': 'offscreen', 'ALSOFT_DRIVERS': 'null'})
        for folder in ('user', 'home', 'default-home'):
            (scratch / folder).mkdir()
        script = 'set -euo pipefail\n' + '\n'.join(shorten(cmd) for cmd in commands)
        try:
            done = subprocess.run(['bash', '-c', script], cwd=tree, env=env, capture_output=True,
                                  text=True, errors='replace', timeout=QUICK_TIMEOUT)
        except subprocess.TimeoutExpired:
            return 'did not end within %d s' % QUICK_TIMEOUT
        output = done.stdout + done.stderr
        refused = REFUSED_FLAG.search(output)
        if refused:
            line = output[output.rfind('\n', 0, refused.start()) + 1:output.find('\n', refused.start())]
            return 'a flag was refused: %s' % line.strip()
        if done.returncode != 0:
            return 'exit status %d; the end of its output:\n%s' % (done.returncode, output[-2000:])
    return None


def kind(block):
    if block.text is None:
        return 'long'
    commands = block.commands()
    longs = sum(is_long(cmd) for cmd in commands)
    return 'quick' if longs == 0 else 'long' if longs == len(commands) else 'long+quick'


def check(block, build_dir):
    """The long commands of a block are checked, the others run together, in their order."""
    if block.text is None:
        return 'the fence is never closed'
    commands = block.commands()
    problem = check_long([cmd for cmd in commands if is_long(cmd)])
    quick = [cmd for cmd in commands if not is_long(cmd)]
    if problem or not quick:
        return problem
    return run_quick(quick, build_dir)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build_dir', type=Path, help='a built tree, e.g. build/none')
    parser.add_argument('-j', '--jobs', type=int, default=1, help='blocks run at a time')
    parser.add_argument('--list', action='store_true', help='print the blocks and their kind only')
    options = parser.parse_args()
    build_dir = options.build_dir.resolve()
    if not (build_dir / 'tools').is_dir():
        sys.exit('check-docs: %s is not a built tree' % build_dir)
    pages = [ROOT / 'README.md', *sorted((ROOT / 'docs').glob('*.md'))]
    blocks = read_blocks(pages)
    if options.list:
        for block in blocks:
            print('%s %s: %s' % (kind(block), block.where(), ' ; '.join(block.commands() if block.text else [])))
        return 0
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max(1, options.jobs)) as pool:
        results = pool.map(lambda block: (block, check(block, build_dir)), blocks)
        for block, problem in results:
            print('%s %s %s%s' % ('FAIL' if problem else 'ok', kind(block), block.where(),
                                  ': ' + problem if problem else ''), flush=True)
            failures += bool(problem)
    print('check-docs: %d blocks, %d failed' % (len(blocks), failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
