#!/usr/bin/env python3
"""The real program's output files, as a build or a designer meets them:
which unique names and depths a generation takes, that one name reaches
every file, text and the component file, and how a file that cannot be
written is handled: kept as it was, named with the system's reason, with
its protection and without stale temporary files.

    check_outputs.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

Each scenario is a ctest of its own (see check_program_modes.py).
"""
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios, skip  # noqa: E402
from accessible_ui import descendants  # noqa: E402

COMPONENTS = os.path.join(HERE, '..', 'hdl', 'components')
RULE = ('is refused: a unique name is empty or starts with an ASCII letter and holds only ASCII letters, digits '
        'and underscores, never two underscores in a row')
GOLDEN = 'top_core_0_edac_bhv_auto.vhd'


def generate(run, name='top_core_0_', hdl='VHDL', script=CORE_SCRIPT, **start):
    run.start(['-GeneratorPhase', 'Generator', '-WorkDirectory', run.work, '-UniqueName', name, '-HDL', hdl,
               '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', run.script(script)], **start)
    return run.wait()


def tool(args, cwd):
    """Runs a checker; its messages, empty when it had nothing to say."""
    done = subprocess.run(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.stdout if done.returncode != 0 or done.stdout.strip() else ''


def check_accepted(program, name, env, expanded):
    """Both languages generate under the expanded name everywhere, and the
    tools take what was written."""
    for hdl, ext in (('VHDL', '.vhd'), ('VERILOG', '.v')):
        run = Run(program, 'zerulkan', init='')
        try:
            code = generate(run, name, hdl, env=env)
            what = '%r (%s)' % (name, hdl)
            check(code == 0, '%s: exit code %r, stderr: %s' % (what, code, run.stderr))
            hdl_files = [expanded + 'edac_auto' + ext, expanded + 'edac_bhv_auto' + ext]
            files = sorted(hdl_files + [expanded + 'ZERULKAN.cxf', 'hamming.mon', 'hvkram.gen'])
            check(files_in(run.work) == files, '%s: files %s' % (what, files_in(run.work)))
            if files_in(run.work) != files:
                continue
            texts = {f: read(run.work + f) for f in files}
            for f, text in texts.items():
                check('HVK_UNIQUE_' not in text and '${' not in text, '%s: %s holds the name as given' % (what, f))
            encoder = ('ENTITY %sham_enc IS' if ext == '.vhd' else 'module %sham_enc_vlog') % expanded
            check(encoder in texts[hdl_files[0]], '%s: the encoder is %r' % (what, encoder))
            check(texts['hvkram.gen'].startswith('DESIGN:%shvkram\n' % expanded),
                  '%s: the request names the RAM %shvkram' % (what, expanded))
            check('uniqueName:\t\t%s\n' % expanded in texts['hamming.mon'], '%s: the monitor names it' % what)
            component = texts[expanded + 'ZERULKAN.cxf']
            for entry in ['%sZERULKAN' % expanded, '%shvkram%s' % (expanded, ext)] + hdl_files:
                check('<name>%s</name>' % entry in component, '%s: the component file lists %s' % (what, entry))
            message = tool(['xmllint', '--noout', expanded + 'ZERULKAN.cxf'], run.work)
            check(message == '', '%s: xmllint takes the component file: %s' % (what, message))
            if ext == '.vhd':
                # The standards the user's manual names ("The units they need"
                # in docs/manual.md); strict 93 would leave the components
                # unbound, which elaboration reports.
                for std in ('93c', '08'):
                    flags = ['--std=' + std, '--workdir=.']
                    for f in ['edac_rtl_pack.vhd', 'edac_kitDelay_reg.vhd', 'wide_xor.vhd']:
                        tool(['ghdl', '-a'] + flags + [os.path.join(COMPONENTS, f)], run.folder)
                    for f in hdl_files:
                        message = tool(['ghdl', '-a'] + flags + [run.work + f], run.folder)
                        check(message == '', '%s: ghdl --std=%s analyses %s: %s' % (what, std, f, message))
                    for top in ('ham_enc', 'ham_dec'):
                        message = tool(['ghdl', '-e'] + flags + [expanded + top], run.folder)
                        check(message == '', '%s: ghdl --std=%s elaborates %s%s: %s' % (what, std, expanded, top,
                                                                                     message))
            else:
                sources = [run.work + f for f in hdl_files] + [os.path.join(COMPONENTS, f)
                                                              for f in ('wide_xor.v', 'edac_kitDelay_reg.v')]
                # Sixteen data bits take six check bits; the modules' own
                # defaults are for another width.
                widths = ['-P%s%s.PAR_WIDTH=6' % (expanded, top) for top in ('ham_enc_vlog', 'ham_dec_vlog')]
                # The compiled design goes into the run's folder: iverilog
                # marks its output executable, which would change a device
                # node such as /dev/null for every user of the machine.
                message = tool(['iverilog', '-g2005', '-o', os.path.join(run.folder, 'compiled.vvp')] + widths
                               + sources, run.folder)
                check(message == '', '%s: iverilog compiles it: %s' % (what, message))
        finally:
            run.cleanup()


def outputs_unique_name_table(program, peer_script, shots):
    # Every row is refused before any file, naming the name escaped and the
    # rule, or generates with its expanded name in every file.
    rows = [
        # (name as given, environment, expanded name or None when refused, as the refusal shows it)
        ('top_core_0_', {}, 'top_core_0_', None),
        ('A', {}, 'A', None),
        ('x9_y', {}, 'x9_y', None),
        ('${ZK_PREFIX}x_', {'ZK_PREFIX': 'ab_'}, 'ab_x_', None),
        ('${ZK_EMPTY}', {'ZK_EMPTY': ''}, '', None),
        ('u_$', {}, None, '"u_$"'),
        ('%u_', {}, None, '"%u_"'),
        ('a b-c.', {}, None, '"a b-c."'),
        # Text beyond ASCII shows as written; only a byte that is no UTF-8
        # and a control character are escaped.
        ('caf\u00e9_', {}, None, '"caf\u00e9_"'),
        ('a\ufffe_', {}, None, '"a\ufffe_"'),
        (b'caf\xe9_', {}, None, '"caf\\xE9_"'),
        (b'tab\t_', {}, None, '"tab\\x09_"'),
        ('a\\b_', {}, None, '"a\\x5Cb_"'),
        ('_u', {}, None, '"_u"'),
        ('1u', {}, None, '"1u"'),
        ('a__b', {}, None, '"a__b"'),
        ('${ZK_UP}x_', {'ZK_UP': '/../'}, None, '"/../x_" (expanded from "${ZK_UP}x_")'),
    ]
    for name, env, expanded, shown in rows:
        if expanded is not None:
            check_accepted(program, name, env, expanded)
            continue
        run = Run(program, 'zerulkan', init='')
        try:
            code = generate(run, name, env=env)
            check(code == 3, '%r: exit code %r, stderr: %s' % (name, code, run.stderr))
            line = 'Generation failed: UniqueName %s %s' % (shown, RULE)
            check(line in run.stderr.splitlines(), '%r: stderr says %r: %r' % (name, line, run.stderr))
            check(not os.path.exists(run.work), '%r: no file: %s' % (name, files_in(run.work)))
            beside = [f for f in files_in(run.folder) if f not in ('core.txt', 'init.txt', 'zerulkan')]
            check(beside == [], '%r: nothing beside the output folder: %s' % (name, beside))
        finally:
            run.cleanup()


def outputs_name_refused_in_the_window(program, peer_script, shots):
    # The Test menu's generation with a name the rule refuses: a message box
    # names it as written ("&" too, which the toolkit would take for a
    # mnemonic) and states the rule, the Progress pane has the line, nothing
    # is written, and the program goes on.
    run = Run(program, 'zerulkan', init='')
    try:
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'a b-c.R&D_x&&y', '-FamilyInteger', '19', '-Die',
                   'TKR050T'])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        check(ui.choose('Test', 'Do: Generate Vhdl'), 'the Test menu offered "Do: Generate Vhdl"')
        box = window('Generation', seconds=20)
        check(box is not None, 'a box titled "Generation" came up' + run.ended())
        if box:
            text = ' '.join(' '.join(c.get_name().split()) for c in descendants(box) if c.get_name())
            line = 'Generation failed: UniqueName "a b-c.R&D_x&&y" ' + RULE
            check(line in text, 'the box says %r: %r' % (line, text))
            screenshot(shots, 'outputs_name_refused')
            press(box, 'OK')
            check(until(lambda: not visible('Generation')), 'OK closes the box')
        check(not os.path.exists(run.work), 'no file: %s' % files_in(run.work))
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def outputs_depth_table(program, peer_script, shots):
    # Depths outside 8..2437120 are refused before any file, naming the
    # depth; the two ends of the range generate.
    rows = [(-2147483648, 'is below 8'), (-1, 'is below 8'), (0, 'is below 8'), (7, 'is below 8'),
            (8, None), (2437120, None)]
    for depth, refusal in rows:
        run = Run(program, 'zerulkan', init='')
        try:
            script = 'SET MODE = 1\nSET DAT_WIDTH = 8\nSET RAM_DEPTH = %d\nTO_GUI\n' % depth
            code = generate(run, script=script)
            if refusal:
                check(code == 3, 'depth %d: exit code %r, stderr: %s' % (depth, code, run.stderr))
                line = 'Generation failed: RAM depth %d %s' % (depth, refusal)
                check(line in run.stderr.splitlines(), 'depth %d: stderr says %r: %r' % (depth, line, run.stderr))
                check(files_in(run.work) == [], 'depth %d: no file: %s' % (depth, files_in(run.work)))
            else:
                check(code == 0, 'depth %d: exit code %r, stderr: %s' % (depth, code, run.stderr))
                check(files_in(run.work) == GENERATED, 'depth %d: files %s' % (depth, files_in(run.work)))
                check(' WDEPTH:%d' % depth in read(run.work + 'hvkram.gen').splitlines(),
                      'depth %d: the request asks for it' % depth)
                check('ram_depth :\t\t%d\n' % depth in read(run.work + 'hamming.mon'),
                      'depth %d: the monitor records it' % depth)
        finally:
            run.cleanup()


def as_user(run, user):
    """The run's folder handed to the user, with a copy of the display's
    key it may read; the environment that goes with it."""
    env = {'HOME': run.folder}
    if not user:
        return env
    key = os.environ.get('XAUTHORITY')
    if key and os.path.exists(key):
        shutil.copy(key, os.path.join(run.folder, 'display.key'))
        env['XAUTHORITY'] = os.path.join(run.folder, 'display.key')
    for root, folders, files in os.walk(run.folder):
        for entry in [root] + [os.path.join(root, f) for f in folders + files]:
            os.lchown(entry, user['user'], user['group'])
    return env


def mode(path):
    return stat.S_IMODE(os.lstat(path).st_mode)


def outputs_keep_their_protection(program, peer_script, shots):
    # As an ordinary user: a read-only output file stops the run and stays
    # as it was; replaced files keep their modes; links are replaced, never
    # written through; another user's file in a sticky folder stops the run.
    user = ordinary_user()
    if user is None:
        skip('the test runs as root and finds no user "nobody" to run the program as')
        return
    run = Run(program, 'zerulkan', init='', copy=bool(user))
    try:
        env = as_user(run, user)
        code = generate(run, env=env, **user)
        check(code == 0, 'the first run: exit code %r, stderr: %s' % (code, run.stderr))
        if code != 0:
            return
        encoder = run.work + 'top_core_0_edac_auto.vhd'
        before = read(encoder)
        os.chmod(encoder, 0o444)
        os.chmod(run.work + 'hamming.mon', 0o600)
        os.chmod(run.work + 'hvkram.gen', 0o755)
        # The golden model stands as a hard link to a file outside, the
        # component file as a symbolic link to another.
        outside, linked = os.path.join(run.folder, 'outside'), os.path.join(run.folder, 'linked')
        write(outside, 'outside')
        write(linked, 'linked')
        os.remove(run.work + GOLDEN)
        os.link(outside, run.work + GOLDEN)
        os.remove(run.work + 'top_core_0_ZERULKAN.cxf')
        os.symlink(linked, run.work + 'top_core_0_ZERULKAN.cxf')
        if user:
            for f in (outside, linked):
                os.chown(f, user['user'], user['group'])

        files = snapshot(run.work)
        code = generate(run, script=CORE_SCRIPT.replace('RAM_DEPTH = 1024', 'RAM_DEPTH = 1000'), env=env, **user)
        check(code == 3, 'the read-only encoder fails the run: exit code %r, stderr: %s' % (code, run.stderr))
        line = 'Generation failed: a file could not be written: "%s": Permission denied' % encoder
        check(run.stderr.splitlines()[-1:] == [line], 'stderr ends naming the file and the reason %r: %r'
              % (line, run.stderr))
        # Checked before the first file was written: no file of the new core.
        check(snapshot(run.work) == files, 'the failed run left every file as it was: %s' % files_in(run.work))
        check(read(outside) == 'outside' and os.lstat(outside).st_nlink == 2 and read(linked) == 'linked',
              'the failed run left the linked files alone')

        os.chmod(encoder, 0o644)
        code = generate(run, script=CORE_SCRIPT.replace('RAM_DEPTH = 1024', 'RAM_DEPTH = 1000'), env=env, **user)
        check(code == 0, 'writable again, the run succeeds: exit code %r, stderr: %s' % (code, run.stderr))
        check(mode(encoder) == 0o644 and mode(run.work + 'hamming.mon') == 0o600 and
              'ram_depth :\t\t1000\n' in read(run.work + 'hamming.mon'),
              'the 0600 monitor was replaced and is 0600 still: %o' % mode(run.work + 'hamming.mon'))
        check(mode(run.work + 'hvkram.gen') == 0o755, 'the 0755 request is 0755 still: %o'
              % mode(run.work + 'hvkram.gen'))
        check(read(outside) == 'outside' and os.lstat(outside).st_nlink == 1 and
              read(run.work + GOLDEN).startswith('--'),
              'the hard-linked golden model is a file of its own, the other name untouched: %r'
              % read(run.work + GOLDEN)[:80])
        component = run.work + 'top_core_0_ZERULKAN.cxf'
        check(not os.path.islink(component) and read(linked) == 'linked' and '<name>top_core_0_ZERULKAN</name>' in
              read(component), 'the symbolic link is replaced by the component file, the file it named untouched')
        check(files_in(run.work) == GENERATED, 'no temporary file is left: %s' % files_in(run.work))

        # In a folder with the sticky bit (as /tmp) a file of another user,
        # in a folder of another user, cannot be replaced, whatever its own
        # mode allows: the run names it before it writes any file.
        if user:
            os.chown(run.work, 0, 0)
            os.chmod(run.work, 0o1777)
            monitor = run.work + 'hamming.mon'
            text = read(monitor)
            os.remove(monitor)
            write(monitor, text)
            os.chmod(monitor, 0o666)
            files = snapshot(run.work)
            code = generate(run, env=env, **user)
            check(code == 3, 'another user\'s file in a sticky folder: exit code %r, stderr: %s'
                  % (code, run.stderr))
            line = 'Generation failed: a file could not be written: "%s": Operation not permitted' % monitor
            check(run.stderr.splitlines()[-1:] == [line], 'stderr ends naming it %r: %r' % (line, run.stderr))
            check('Put back' not in run.stderr, 'refused before any file was written: %r' % run.stderr)
            check(snapshot(run.work) == files, 'every file as it was: %s' % files_in(run.work))
    finally:
        run.cleanup()


def finished_pid():
    """The id of a process that has ended."""
    child = subprocess.Popen(['true'])
    child.wait()
    return child.pid


def outputs_stale_temporary_removed(program, peer_script, shots):
    # The temporary files a killed run left, for any file the program writes
    # (of any core: the micro-SRAM module's too, and a name cut to its last
    # 200 bytes), are removed by the next run into the folder; one whose
    # writer still runs is left to it. A kept copy may be the only copy of
    # a file: without its run's record to say so, it is never removed.
    run = Run(program, 'zerulkan', init='')
    try:
        os.makedirs(run.work)
        ended = finished_pid()
        long_name = 'w' * 230 + '_edac_bhv_auto.vhd'
        stale = [run.work + name % ended for name in (
            '.' + GOLDEN + '.%d-4.tmp', '.c1_edac_bhv_auto.vhd.%d-4.tmp', '.c1_edac_auto.v.%d-2.tmp',
            '.c1_uram.vhd.%d-3.tmp', '.c1_uram_BM.v.%d-8.tmp', '.c1_hvkram_BM.vhd.%d-6.tmp',
            '.' + long_name[-200:] + '.%d-5.tmp', '.c1_ZERULKAN.cxf.%d-5.tmp')]
        kept = [run.work + name % ended for name in ('.hamming.mon.%d-7.kept', '.c1_uram.vhd.%d-9.kept')]
        live = run.work + '.%s.%d-4.tmp' % (GOLDEN, os.getpid())
        # A file of another name is none of this run's business.
        other = run.work + '.notes.txt.%d-1.tmp' % ended
        for path in stale + kept + [live, other]:
            write(path, 'partial')
        code = generate(run)
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        left = [path for path in stale if os.path.exists(path)]
        check(left == [], 'the temporary files of a writer that has ended are gone: %s' % left)
        check(os.path.exists(live), 'the temporary file of a writer that still runs is kept')
        check(files_in(run.work) == sorted(GENERATED + [os.path.basename(p) for p in kept + [live, other]]),
              'the files: %s' % files_in(run.work))
    finally:
        run.cleanup()


def limited(size):
    """For a child: the file-size limit, the signal at its default."""
    def prepare():
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    return prepare


def outputs_under_a_file_size_limit(program, peer_script, shots):
    # Under `ulimit -f` with SIGXFSZ at its default: the 66 KB golden model
    # cannot be written, the run fails with exit 3 (not the signal) and
    # names the file and the reason. The request, the monitor and the
    # encoder before it fit: they replace nothing either, so the folder is
    # as the earlier run left it, without a temporary file.
    run = Run(program, 'zerulkan', init='')
    try:
        check(generate(run) == 0, 'the first run: %s' % run.stderr)
        files = snapshot(run.work)
        code = generate(run, script=CORE_SCRIPT.replace('RAM_DEPTH = 1024', 'RAM_DEPTH = 1000'),
                        preexec_fn=limited(16 * 1024))
        check(code == 3, 'exit code %r (%s), stderr: %s' % (code, 'the signal' if code in (-25, 153) else '',
                                                              run.stderr))
        line = 'Generation failed: a file could not be written: "%s%s": File too large' % (run.work, GOLDEN)
        check(run.stderr.splitlines()[-1:] == [line], 'stderr ends saying %r: %r' % (line, run.stderr))
        check(snapshot(run.work) == files, 'every file is as the earlier run left it, and no other: %s'
              % files_in(run.work))
    finally:
        run.cleanup()


def outputs_unwritable_places(program, peer_script, shots):
    # Each place a file cannot go fails the run with exit 3, naming the file
    # (or what led it astray) and the system's reason, and leaves no file
    # and no folder it made.
    run = Run(program, 'zerulkan', init='')
    try:
        blocker = os.path.join(run.folder, 'blocker')
        write(blocker, 'x')
        long_name = 'u' * 240 + '_'
        deep = os.path.join(run.folder, 'deep', 'a', 'b') + '/'
        # (what, output folder, unique name, the lines on stderr that each
        #  name the file or folder and the reason)
        refused = 'Generation failed: a file could not be written: "%s%s": %s'
        rows = [
            ('a folder that is a file', blocker + '/W/', 'top_core_0_',
             ['Generation failed: the output folder "%s/W" cannot be created: Not a directory' % blocker]),
            ('a folder in the file\'s place', run.work, 'top_core_0_',
             [refused % (run.work, 'top_core_0_edac_auto.vhd', 'Is a directory')]),
            # The encoder's name fits, the golden model's does not.
            ('a name too long', run.work, long_name,
             [refused % (run.work, long_name + 'edac_bhv_auto.vhd', 'File name too long')]),
            # The folders the lock made for the run go with it.
            ('a name too long for folders still to be made', deep, long_name,
             [refused % (deep, long_name + 'edac_bhv_auto.vhd', 'File name too long')]),
            # Joined to the file name before it is expanded, a variable that
            # ends the folder without braces takes the name into its own.
            ('a variable that ends the folder without braces', '$ZK_W', 'top_core_0_',
             ['Generation failed: WorkDirectory "$ZK_W" leads the output files out of the folder it names ("%s"): '
              '"$ZK_Wtop_core_0_edac_bhv_auto.vhd" is opened as "$ZK_Wtop_core_0_edac_bhv_auto.vhd"'
              % run.work.rstrip('/')]),
        ]
        os.makedirs(run.work + 'top_core_0_edac_auto.vhd')
        for what, folder, name, named in rows:
            before = snapshot(run.work)
            run.start(['-GeneratorPhase', 'Generator', '-WorkDirectory', folder, '-UniqueName', name, '-HDL', 'VHDL',
                       '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', run.script(CORE_SCRIPT)],
                      env={'ZK_W': run.work})
            code = run.wait()
            check(code == 3, '%s: exit code %r, stderr: %s' % (what, code, run.stderr))
            check(run.stderr.splitlines()[-len(named):] == named,
                  '%s: stderr ends naming each file and its reason %r: %r' % (what, named, run.stderr))
            check(snapshot(run.work) == before, '%s: nothing written: %s' % (what, files_in(run.work)))
            check(not os.path.exists(os.path.join(run.folder, 'deep')), '%s: no folder made' % what)
        check(os.path.isdir(run.work + 'top_core_0_edac_auto.vhd'), 'the folder in the file\'s place stays')
        check(not any(f.endswith('.tmp') for f in files_in(run.work)), 'no temporary file: %s' % files_in(run.work))
    finally:
        run.cleanup()


def outputs_named_by_a_prefix_with_a_host(program, peer_script, shots):
    # WorkDirectory "…/out3" without a separator: the files are "out3<name>"
    # beside it, and the host's RAM generator, told the folder "out3",
    # writes its module there, where the run looks for it.
    run = Run(program, 'zerulkan', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True)
        prefix = os.path.join(run.folder, 'out3')
        run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1',
                   '-WorkDirectory', prefix, '-UniqueName', 'u_', '-HDL', 'VHDL', '-FamilyInteger', '19',
                   '-Die', 'TKR050T', '-Script', run.script(CORE_SCRIPT)])
        code = run.wait()
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        check(files_in(prefix) == ['u_hvkram.vhd'], 'the module is in the folder the generator was told: %s'
              % files_in(prefix))
        beside = [f for f in files_in(run.folder) if f.startswith('out3')]
        check(beside == ['out3', 'out3hamming.mon', 'out3hvkram.gen', 'out3u_ZERULKAN.cxf', 'out3u_edac_auto.vhd',
                         'out3u_edac_bhv_auto.vhd'], 'the files beside it: %s' % beside)
        calls = [c for c in peer.calls() if c.startswith('hvkTGIExtaddFile(')]
        check(calls == ['hvkTGIExtaddFile(CXF, %su_ZERULKAN.cxf, )' % prefix], 'the announcement: %s' % calls)
    finally:
        run.cleanup()


SCENARIOS = {f.__name__: f for f in (
    outputs_named_by_a_prefix_with_a_host,
    outputs_unique_name_table, outputs_name_refused_in_the_window, outputs_depth_table,
    outputs_keep_their_protection, outputs_stale_temporary_removed, outputs_under_a_file_size_limit,
    outputs_unwritable_places)}


if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
