// The desktop build beside the browser tests: its saved games made headless, and its window's
// shots of them under Xvfb at the phone's pixel size, as references for what the page must show.
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.join(here, '..', '..');
export const LOOK_SCRIPTS = path.join(here, 'look');
const ASSETS = path.join(repo, 'assets');

// The desktop game: HW_DESKTOP_GAME, else the debug build, else the release build.
export function desktopGame() {
  const candidates = [process.env.HW_DESKTOP_GAME,
                      path.join(repo, 'build', 'debug', 'app', 'harborworks'),
                      path.join(repo, 'build', 'release', 'app', 'harborworks')];
  const found = candidates.filter(Boolean).find((file) => existsSync(file));
  if (!found) {
    throw new Error('no desktop build to compare with: build it with ./dev build (or set HW_DESKTOP_GAME)');
  }
  return found;
}

// A folder for one test file's saves and shots, removed by `dispose`; HW_LOOK_DIR names one
// that is kept (to look at the shots).
export function scratch() {
  const kept = process.env.HW_LOOK_DIR;
  if (kept) mkdirSync(kept, { recursive: true });
  const dir = kept || mkdtempSync(path.join(tmpdir(), 'hw-look-'));
  return {
    dir,
    file: (name) => path.join(dir, name),
    dispose: () => { if (!kept) rmSync(dir, { recursive: true, force: true }); },
  };
}

// Plays the scripts one after the other, headless, into the saved game `prefs` on a clock 30
// days ahead, with no advertisement to fill (none covers the screen between the steps): every
// time stamp of the save lies in the future of both players' clocks, so
// neither finds time away and a build timer shows its whole time.
export async function makeSave(scripts, prefs) {
  const clock = Math.floor(Date.now() / 1000) + 30 * 86400;
  for (const file of [prefs, `${prefs}-wal`, `${prefs}-shm`]) rmSync(file, { force: true });
  const text = scripts.map((s) => readFileSync(path.join(LOOK_SCRIPTS, s), 'utf8')).join('\n');
  const child = execFile(desktopGame(),
    ['headless', '--script', '-', '--assets', ASSETS, '--prefs', prefs, '--clock', String(clock),
     '--ad', 'fill=0'],
    { timeout: 120000, maxBuffer: 64 << 20 });
  let output = '';
  child.stdout.on('data', (d) => { output += d; });
  child.stderr.on('data', (d) => { output += d; });
  child.stdin.end(text);
  const code = await new Promise((resolve) => child.on('close', resolve));
  if (code !== 0 || /\(no effect\)/.test(output)) {
    throw new Error(`${scripts.join(' + ')} did not play through (exit ${code}):\n${output}`);
  }
}

// The desktop store's keys as the browser's store keeps them (the value of
// localStorage["harborworks.prefs"]): {"version": 1, "values": {key: [kind, value]}}.
export async function saveAsBrowserStore(prefs) {
  const program = [
    'import json, sqlite3, struct, sys',
    'rows = sqlite3.connect(sys.argv[1]).execute("SELECT key, kind, value FROM prefs ORDER BY key")',
    'values = {}',
    'for key, kind, value in rows:',
    '    if kind == 2: value = struct.unpack("<f", struct.pack("<I", value & 0xffffffff))[0]',
    '    values[key] = [kind, value]',
    'print(json.dumps({"version": 1, "values": values}))',
  ].join('\n');
  const { stdout } = await run('python3', ['-c', program, prefs]);
  return stdout.trim();
}

// Plays `script` (its `shot` lines write PNGs into `dir`) in the desktop window at
// width x height pixels under Xvfb, on a copy of the saved game `prefs` (or a fresh one).
// Parallel runs may race for a display number: a failed attempt is tried once more.
export async function windowShots(script, { dir, prefs = null, width = 1170, height = 2532 }) {
  const save = path.join(dir, `${path.basename(script, '.txt')}.sqlite3`);
  let last = null;
  for (let attempt = 0; attempt < 2; ++attempt) {
    rmSync(save, { force: true });
    if (prefs) await run('cp', [prefs, save]);
    try {
      const { stdout, stderr } = await run('xvfb-run',
        ['-a', '-s', `-screen 0 ${width + 110}x${height + 68}x24`, desktopGame(),
         '--script', path.join(LOOK_SCRIPTS, script), '--size', `${width}x${height}`, '--hidden',
         '--assets', ASSETS, '--prefs', save, '--ad', 'delivery=timer'],
        { cwd: dir, timeout: 240000, maxBuffer: 64 << 20, env: { ...process.env, LP_NUM_THREADS: '2' } });
      if (/\(no effect\)/.test(stdout + stderr)) throw new Error(`${script} did not play through:\n${stdout}${stderr}`);
      return;
    } catch (e) {
      last = e;
    }
  }
  throw last;
}

export function readShot(dir, name) {
  return readFileSync(path.join(dir, name));
}

// Keeps a shot of the page beside the desktop's (when the folder is kept, HW_LOOK_DIR).
export function keepShot(dir, name, png) {
  if (process.env.HW_LOOK_DIR) writeFileSync(path.join(dir, name), png);
}
