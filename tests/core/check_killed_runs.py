#!/usr/bin/env python3
"""A run that cannot put back what it changed (killed, crashed), and the
files a run keeps so that it always can: the next run into the folder puts
a killed run's changes back, and follows only a record it can trust; the
host's RAM module and the program's own files are kept however they stand
(a link, beyond a file-size limit, another user's); a failed run touches
only its own folders.

    check_killed_runs.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

Each scenario is a ctest of its own (see check_program_modes.py).
"""
import os
import shutil
import signal
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios, skip  # noqa: E402
from check_outputs import as_user, finished_pid, limited, mode  # noqa: E402

MODULE = 'top_core_0_hvkram.vhd'
WITH_MODULE = sorted(GENERATED + [MODULE])
# The component file goes into place after the host's RAM generator wrote its
# module: a run stopped while the host holds that answer has not touched it.
COMPONENT = 'top_core_0_ZERULKAN.cxf'
BEFORE_COMPONENT = [f for f in WITH_MODULE if f != COMPONENT]
ARGS = ['-GeneratorPhase', 'Generator', '-DesignName', 'top', '-InstanceName', 'core1', '-UniqueName', 'top_core_0_',
        '-HDL', 'VHDL', '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script']
WIDER = CORE_SCRIPT.replace('DAT_WIDTH = 16', 'DAT_WIDTH = 32')
FAILING = ['--text', 'Error: no block of that size']


def host_run(peer_script, run, script=CORE_SCRIPT, options=(), writes=True, work=None, wait=True, **start):
    """A Generator run with a stand-in host whose RAM generator writes its
    module (`writes`); its exit code, or the peer while it runs."""
    peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=writes, options=list(options))
    run.start(['-url', peer.url, '-WorkDirectory', work or run.work] + ARGS + [run.script(script)],
              env=dict(SHORT_LIMITS, **start.pop('env', {})), **start)
    if not wait:
        return peer
    code = run.wait()
    peer.calls()
    return code


def record_of(pid):
    """The name of a record of the run with that process id."""
    return '.zerulkan-run.%d-1.record' % pid


def head_of(pid):
    """The lines a record of the run with that process id begins with."""
    return 'zerulkan run record 2\nrun\t%d\n' % pid


def identity(path):
    """What a record holds of a file: its device, inode and owner."""
    status = os.lstat(path)
    return '\t%d\t%d\t%d' % (status.st_dev, status.st_ino, status.st_uid)


def left_alone(record, why):
    """The line that names a record the run left alone."""
    return 'The record "%s" of a stopped run is left as it is, nothing done on its word: %s' % (record, why)


def records_in(folder, pid):
    return [f for f in files_in(folder) if f.startswith('.zerulkan-run.%d-' % pid) and f.endswith('.record')]


def killed_run_is_put_back_by_the_next(program, peer_script, shots):
    # A run killed with SIGKILL while the host holds its RAM generator's
    # answer leaves the new core beside the old RAM module and its kept
    # copies. The next run, although it fails itself (its RAM generator
    # fails), brings back the last good set, naming each file; a good run
    # after it writes a whole new set and leaves no work file.
    run = Run(program, 'zerulkan', init='')
    try:
        check(host_run(peer_script, run) == 0, 'the good run: %s' % run.stderr)
        good = snapshot(run.work)
        inodes = {f: os.stat(run.work + f).st_ino for f in WITH_MODULE}
        release = os.path.join(run.folder, 'release')
        hold = ['--hold-op', 'hvkTGIExtinvokeGenerator', '--release', release]
        peer = host_run(peer_script, run, WIDER, hold, wait=False)
        killed = run.process.pid
        check(until(lambda: peer.asked('hvkTGIExtinvokeGenerator') or run.process.poll() is not None),
              'the run reached the RAM generator')
        run.process.send_signal(signal.SIGKILL)
        run.wait()
        write(release, '')
        peer.calls()
        check(snapshot(run.work) != good and records_in(run.work, killed),
              'the killed run left its changes and its record: %s' % files_in(run.work))

        code = host_run(peer_script, run, WIDER, FAILING)
        check(code == 3, 'the failing run: exit code %r, stderr: %s' % (code, run.stderr))
        check(snapshot(run.work) == good, 'the last good set is back, by bytes, mtime and mode: %s'
              % files_in(run.work))
        lines = run.stderr.splitlines()
        for f in BEFORE_COMPONENT:
            line = 'Put back "%s%s" as it was before run %d, which was stopped' % (run.work, f, killed)
            check(line in lines, 'named: %r in %r' % (line, run.stderr))

        code = host_run(peer_script, run, WIDER)
        check(code == 0, 'the good run after it: exit code %r, stderr: %s' % (code, run.stderr))
        check(files_in(run.work) == WITH_MODULE, 'a whole set and no work file: %s' % files_in(run.work))
        check('edac_kk:\t\t\t32\n' in read(run.work + 'hamming.mon') and
              all(os.stat(run.work + f).st_ino != inodes[f] for f in WITH_MODULE), 'every file is the new core\'s')
    finally:
        run.cleanup()


def forged_records_are_not_followed(program, peer_script, shots):
    # A record in the folder is outside input: one that names a file out of
    # the folder, by climbing or by an absolute name, or a kept copy not
    # named as the program names it, is named and left alone; one that is
    # a symbolic link out of the folder is not read; one whose folder is a
    # symbolic link now is not entered. The run writes its own set and
    # nothing outside the folder changes.
    run = Run(program, 'zerulkan', init='')
    try:
        check(host_run(peer_script, run) == 0, 'the good run: %s' % run.stderr)
        outside = os.path.join(run.folder, 'outside')
        pid = finished_pid()
        head = head_of(pid)
        record = run.work + record_of(pid)
        rows = [
            # (what, the record's text, or a link's target)
            ('a name that climbs', head + 'made\t../outside/x\t1\t1\t0\n'),
            ('an absolute name', head + 'made\t%s/x\t1\t1\t0\n' % outside),
            ('a kept copy out of the folder', head + 'kept\thamming.mon\t../outside/x\t1\t1\t0\n'),
            ('a record that is a symbolic link out of the folder', os.path.join(outside, 'record')),
            ('a folder that is a symbolic link out of the folder now',
             head + 'folder\tlinked\t%d\t%d\t0\n' % (os.stat(run.folder).st_dev, 0)),
        ]
        for what, text in rows:
            shutil.rmtree(outside, ignore_errors=True)
            os.makedirs(outside)
            write(os.path.join(outside, 'x'), 'outside')
            write(os.path.join(outside, 'record'), head + 'made\thamming.mon\n')
            os.symlink(outside, run.work + 'linked')
            if what.startswith('a record that is'):
                os.symlink(text, record)
            else:
                write(record, text)
            before = snapshot(outside)
            code = host_run(peer_script, run)
            check(code == 0, '%s: exit code %r, stderr: %s' % (what, code, run.stderr))
            check(snapshot(outside) == before, '%s: nothing outside the folder changed' % what)
            said = left_alone(record, '')
            check(any(line.startswith(said) for line in run.stderr.splitlines()),
                  '%s: the record is named: %r' % (what, run.stderr))
            check(os.path.lexists(record), '%s: the record left alone: %s' % (what, files_in(run.work)))
            check([f for f in files_in(run.work) if f not in (record_of(pid), 'linked')] == WITH_MODULE,
                  '%s: the run wrote its whole set: %s' % (what, files_in(run.work)))
            for f in (record, run.work + 'linked'):
                if os.path.lexists(f):
                    os.remove(f)
    finally:
        run.cleanup()


def another_users_record_is_left_alone(program, peer_script, shots):
    # In a folder with the sticky bit, as /tmp, another user (nobody) writes
    # a record of a stopped run that names this user's notes.txt as a file
    # the run made, or as one it kept a copy of (the copy nobody's), each
    # with the identity it has. Nobody could not remove or replace that
    # file; the run does neither on nobody's word: it names the record once
    # and leaves it, and notes.txt keeps its text.
    user = ordinary_user()
    if user is None:
        skip('the test runs as root and finds no user "nobody" to write the record as')
        return
    run = Run(program, 'zerulkan', init='')
    try:
        check(host_run(peer_script, run) == 0, 'the good run: %s' % run.stderr)
        os.chmod(run.work, 0o1777)
        notes = run.work + 'notes.txt'
        pid = finished_pid()
        record = run.work + record_of(pid)
        kept = run.work + '.notes.txt.%d-1.kept' % pid
        rows = [
            # (what, the record's line)
            ('a made row', lambda: 'made\tnotes.txt' + identity(notes)),
            ('a kept row', lambda: 'kept\tnotes.txt\t%s%s' % (os.path.basename(kept), identity(kept))),
        ]
        for what, line in rows:
            write(notes, 'the user\'s notes\n')
            write(kept, 'nobody\'s text\n')
            os.chown(kept, user['user'], user['group'])
            write(record, head_of(pid) + line() + '\n')
            os.chown(record, user['user'], user['group'])
            before = snapshot(run.work)
            code = host_run(peer_script, run)
            check(code == 0, '%s: exit code %r, stderr: %s' % (what, code, run.stderr))
            check(read(notes) == 'the user\'s notes\n' and read(kept) == 'nobody\'s text\n' and
                  snapshot(run.work)[record_of(pid)] == before[record_of(pid)],
                  '%s: notes.txt, the copy and the record as they were: %s' % (what, files_in(run.work)))
            said = [l for l in run.stderr.splitlines() if 'notes.txt' in l or record_of(pid) in l]
            check(said == [left_alone(record, 'it belongs to another user')],
                  '%s: the record named once, and nothing else of it: %r' % (what, run.stderr))
            for f in (record, kept, notes):
                os.remove(f)
    finally:
        run.cleanup()


def nested_records_end(program, peer_script, shots):
    # A chain of 2000 folders, each with a record that names the next as a
    # folder its run made, is followed no deeper than a run makes folders:
    # the run names where it stopped and writes its own set.
    run = Run(program, 'zerulkan', init='')
    try:
        check(host_run(peer_script, run) == 0, 'the good run: %s' % run.stderr)
        pid = finished_pid()
        folder = os.open(run.work, os.O_RDONLY | os.O_DIRECTORY)
        for level in range(2000):
            os.mkdir('d', dir_fd=folder)
            status = os.stat('d', dir_fd=folder, follow_symlinks=False)
            line = 'folder\td\t%d\t%d\t%d\n' % (status.st_dev, status.st_ino, status.st_uid)
            made = os.open(record_of(pid), os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=folder)
            os.write(made, (head_of(pid) + line).encode())
            os.close(made)
            inner = os.open('d', os.O_RDONLY | os.O_DIRECTORY, dir_fd=folder)
            os.close(folder)
            folder = inner
        os.close(folder)
        code = host_run(peer_script, run)
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        deepest = run.work + '/'.join(['d'] * 7)
        line = ('The record "%s/%s" of a stopped run is followed no deeper than 8 folders: "%s/d" is left as it is'
                % (deepest, record_of(pid), deepest))
        check(line in run.stderr.splitlines(), 'the chain ends, named: %r in %r' % (line, run.stderr[-2000:]))
        check([f for f in files_in(run.work) if f != 'd'] == WITH_MODULE, 'the run wrote its whole set: %s'
              % files_in(run.work))
    finally:
        # Too deep for a recursive removal: the chain is taken apart from
        # the top, each folder's rest moved up in its place.
        while os.path.isdir(run.work + 'd'):
            if os.path.isdir(run.work + 'd/d'):
                os.rename(run.work + 'd/d', run.work + 'rest')
            shutil.rmtree(run.work + 'd')
            if os.path.isdir(run.work + 'rest'):
                os.rename(run.work + 'rest', run.work + 'd')
        run.cleanup()


def second_name_kept_copy_goes(program, peer_script, shots):
    # A run killed between keeping the monitor by a second name and putting
    # the new one in its place left two names of one file. The next run
    # puts the monitor back by letting the kept name go: nothing of the
    # killed run stays.
    run = Run(program, 'zerulkan', init='')
    try:
        check(host_run(peer_script, run) == 0, 'the good run: %s' % run.stderr)
        monitor = run.work + 'hamming.mon'
        pid = finished_pid()
        kept = '.hamming.mon.%d-1.kept' % pid
        os.link(monitor, run.work + kept)
        write(run.work + record_of(pid), head_of(pid) + 'kept\thamming.mon\t%s%s\n' % (kept, identity(monitor)))
        code = host_run(peer_script, run, WIDER, FAILING)
        check(code == 3, 'the failing run: exit code %r, stderr: %s' % (code, run.stderr))
        line = 'Put back "%s" as it was before run %d, which was stopped' % (monitor, pid)
        check(line in run.stderr.splitlines(), 'named: %r in %r' % (line, run.stderr))
        check(files_in(run.work) == WITH_MODULE and os.stat(monitor).st_nlink == 1,
              'no kept name stays: %s' % files_in(run.work))
    finally:
        run.cleanup()


def same_process_id_work_file_goes(program, peer_script, shots):
    # In a container every run has the same process id: a killed run's
    # temporary file carries the id of the run after it. That run removes
    # it all the same, as one it did not make.
    run = Run(program, 'zerulkan', init='')
    try:
        check(host_run(peer_script, run) == 0, 'the good run: %s' % run.stderr)

        def left_by_a_run_with_this_id():
            write(run.work + '.hamming.mon.%d-999.tmp' % os.getpid(), 'partial')
        code = host_run(peer_script, run, preexec_fn=left_by_a_run_with_this_id)
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        check(files_in(run.work) == WITH_MODULE, 'no work file stays: %s' % files_in(run.work))
    finally:
        run.cleanup()


def ram_module_is_kept_however_it_stands(program, peer_script, shots):
    # The host's RAM module is renamed aside before the host's generator
    # writes, not copied: a hard link or a symbolic link at its name is not
    # written through, and a module beyond a file-size limit or another
    # user's comes back as it was when the run fails. One that cannot be
    # renamed (another user's in a folder with the sticky bit) stops the run
    # before the host's generator is asked.
    user = ordinary_user()
    if user is None:
        skip('the test runs as root and finds no user "nobody" to run the program as')
        return
    rows = [
        # (what, the module's size in bytes or None, how it stands, as nobody,
        #  a file-size limit, the last line on stderr or None)
        ('a hard link', None, 'hard', False, None, None),
        ('a symbolic link', None, 'symbolic', False, None, None),
        ('beyond a file-size limit', 400 * 1024, 'file', False, 190 * 1024, None),
        ('owned by another user', None, 'file', True, None, None),
        ('another user\'s in a sticky folder', None, 'file', True, None,
         'Generation failed: "{work}%s" could not be kept to be put back, so the RAM generator was not asked to '
         'write it: Operation not permitted' % MODULE),
    ]
    for what, size, stands, as_nobody, limit, last in rows:
        run = Run(program, 'zerulkan', init='', copy=as_nobody)
        try:
            start = {}
            if as_nobody:
                start = dict(user)
                start['env'] = as_user(run, user)
            check(host_run(peer_script, run, **dict(start)) == 0, '%s: the good run: %s' % (what, run.stderr))
            module = run.work + MODULE
            other = os.path.join(run.folder, 'other')
            write(other, 'entity other is\nend entity;\n' + 'x' * (size or 0))
            os.remove(module)
            if stands == 'hard':
                os.link(other, module)
            elif stands == 'symbolic':
                os.symlink(other, module)
            else:
                shutil.copy2(other, module)
                if as_nobody:
                    os.chown(module, 0, 0)
                    os.chmod(module, 0o600)
            if last:
                os.chown(run.work, 0, 0)
                os.chmod(run.work, 0o1777)
            before, other_before = snapshot(run.work), snapshot(run.folder)['other']
            if limit:
                start['preexec_fn'] = limited(limit)
            peer = host_run(peer_script, run, WIDER, FAILING, wait=False, **start)
            code = run.wait()
            calls = peer.calls()
            check(code == 3, '%s: exit code %r, stderr: %s' % (what, code, run.stderr))
            check(snapshot(run.work) == before, '%s: the folder as it was, the module too: %s'
                  % (what, files_in(run.work)))
            check(snapshot(run.folder)['other'] == other_before and read(other).startswith('entity other'),
                  '%s: the file the module\'s name led to or shared is untouched' % what)
            if stands != 'file':
                check(os.path.islink(module) == (stands == 'symbolic') and
                      os.lstat(other).st_nlink == (2 if stands == 'hard' else 1),
                      '%s: the link stands again' % what)
            if last:
                check(run.stderr.splitlines()[-1:] == [last.format(work=run.work)],
                      '%s: stderr ends naming the module %r' % (what, run.stderr))
                check(not any(c.startswith('hvkTGIExtinvokeGenerator(') for c in calls),
                      '%s: the host\'s generator was not asked: %s' % (what, calls))
        finally:
            run.cleanup()


def own_file_that_cannot_be_read_is_kept(program, peer_script, shots):
    # A file of the program's own the run may replace but can neither read
    # nor give a second name (mode 0622 of another user, with the kernel's
    # protected hard links) is kept by renaming it aside: a run that fails
    # puts it back as it was, a good run replaces it.
    user = ordinary_user()
    if user is None:
        skip('the test runs as root and finds no user "nobody" to run the program as')
        return
    run = Run(program, 'zerulkan', init='', copy=True)
    try:
        env = as_user(run, user)
        check(host_run(peer_script, run, env=env, **user) == 0, 'the good run: %s' % run.stderr)
        monitor = run.work + 'hamming.mon'
        text = read(monitor)
        os.remove(monitor)
        write(monitor, text)
        os.chown(monitor, 0, 0)
        os.chmod(monitor, 0o622)
        before = snapshot(run.work)
        code = host_run(peer_script, run, WIDER, FAILING, env=env, **user)
        check(code == 3, 'the failing run: exit code %r, stderr: %s' % (code, run.stderr))
        check(run.stderr.splitlines()[-1:] == ['RAM generator, hvkram.gen: Error: no block of that size'],
              'the failing run names its own cause: %r' % run.stderr)
        check(snapshot(run.work) == before and os.stat(monitor).st_uid == 0,
              'every file as it was, the 0622 monitor too: %s' % files_in(run.work))
        code = host_run(peer_script, run, WIDER, env=env, **user)
        check(code == 0, 'the good run: exit code %r, stderr: %s' % (code, run.stderr))
        check('edac_kk:\t\t\t32\n' in read(monitor) and mode(monitor) == 0o622 and files_in(run.work) == WITH_MODULE,
              'the monitor replaced, with its mode, and no work file: %o %s' % (mode(monitor), files_in(run.work)))
    finally:
        run.cleanup()


def moved_folder_is_not_mistaken(program, peer_script, shots):
    # The output folder a run made is moved away while the host holds the
    # RAM generator's answer, and an empty folder is made at its path. The
    # run fails naming the replacement, removes its files from the folder
    # it locked, named where that is now, and leaves the folder made by
    # someone else at its path.
    run = Run(program, 'zerulkan', init='')
    try:
        release = os.path.join(run.folder, 'release')
        hold = ['--hold-op', 'hvkTGIExtinvokeGenerator', '--release', release]
        peer = host_run(peer_script, run, options=hold, writes=False, wait=False)
        check(until(lambda: peer.asked('hvkTGIExtinvokeGenerator') or run.process.poll() is not None),
              'the run reached the RAM generator')
        moved = run.work.rstrip('/') + '.moved/'
        os.rename(run.work, moved)
        os.makedirs(run.work)
        placed = snapshot(run.work)
        write(release, '')
        code = run.wait()
        peer.calls()
        check(code == 3, 'exit code %r, stderr: %s' % (code, run.stderr))
        lines = run.stderr.splitlines()
        check(lines[-1:] == ['Generation failed: the output folder was removed or replaced during the run'],
              'the cause is the replacement: %r' % run.stderr)
        check(not any('wrote no' in line for line in lines), 'no module is said to be missing: %r' % run.stderr)
        for f in GENERATED:
            if f == COMPONENT:
                continue
            line = 'Removed "%s%s", which the run had made' % (moved, f)
            check(line in lines, 'named in the folder the run locked: %r in %r' % (line, run.stderr))
        check(snapshot(run.work) == placed, 'the folder made at its path stays as it was')
        check(files_in(moved) == [], 'nothing of the run is left in its own folder: %s' % files_in(moved))
    finally:
        run.cleanup()


SCENARIOS = {f.__name__: f for f in (
    killed_run_is_put_back_by_the_next, forged_records_are_not_followed, another_users_record_is_left_alone,
    nested_records_end, second_name_kept_copy_goes, same_process_id_work_file_goes,
    ram_module_is_kept_however_it_stands, own_file_that_cannot_be_read_is_kept, moved_folder_is_not_mistaken)}


if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
