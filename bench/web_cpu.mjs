// CPU of this process's descendants (the browser's processes), as a percent
// of one core: what the page benchmarks measure.
import { readFileSync, readdirSync } from 'node:fs';

const clockTicks = 100;  // USER_HZ

function descendants(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {}
  }
  const found = new Map();
  const walk = (pid) => {
    for (const [child, info] of parents)
      if (info.parent === pid && !found.has(child)) {
        found.set(child, info.ticks);
        walk(child);
      }
  };
  walk(root);
  return found;
}

// CPU over the time `work` takes: { percent, result }.
export async function cpuDuring(work) {
  const before = descendants(process.pid);
  const start = process.hrtime.bigint();
  const result = await work();
  const after = descendants(process.pid);
  const wallSeconds = Number(process.hrtime.bigint() - start) / 1e9;
  let ticks = 0;
  for (const [pid, t] of after) ticks += t - (before.get(pid) || 0);
  return { percent: (100 * ticks) / clockTicks / wallSeconds, result };
}

// CPU of the browser's processes over `seconds`, as a percent of one core.
export async function cpuOver(page, seconds) {
  return (await cpuDuring(() => page.waitForTimeout(seconds * 1000))).percent;
}
