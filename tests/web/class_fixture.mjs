// A generated class: 30 pupils over 60 days, each a play folder under
// pupils/ of one data folder as glance --pupil leaves it, their history.csv
// in today's layout. A few pupils are made to stand out: one improving, one
// steady, one who stopped practising, one falling.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const header =
  'ended,reader,slot,label,answers,right,percent_score,average_time,mean_answer_ms,rounds,' +
  'span_letters,span_width,char_kind,char_layout,word_mode,imaging_mode,imaging_pace,pupil';

const labels = [
  '"Recognition Span, 1 letter"', '"Recognition Span, 2 letters"', '"Recognition Span, 3 letters"',
  '"Character Recognition, digits, horizontal left"', '"Character Recognition, letters, horizontal left"',
  '"Character Recognition, digits, horizontal right"', '"Character Recognition, letters, horizontal right"',
  '"Character Recognition, digits, vertical"', '"Character Recognition, letters, vertical"',
  '"Word Recognition, easy words"', '"Word Recognition, hard words"',
  '"Synonym Recognition, easy words"', '"Synonym Recognition, hard words"', 'Mind Imaging',
];

export const firstDay = Date.UTC(2027, 0, 4);  // Monday 4 January 2027
export const dayCount = 60;
export const lastDate = '2027-03-04';          // the 60th day

const names = [
  'Anna', 'Ben', 'Cleo', 'Dmitri', 'Zoë Ó-Brien', 'Юлия', '李明', 'Farah', 'Gus', 'Hana',
  'Ivo', 'Jana', 'Karl', 'Lena', 'Mika', 'Nils', 'Ola', 'Pia', 'Quinn', 'Rui',
  'Sofia', 'Tom', 'Uma', 'Vera', 'Will', 'Xena', 'Yusuf', 'Zara', 'Arno', 'Bea',
];
export const improving = 'Anna', steady = 'Ben', idle = 'Cleo', falling = 'Dmitri';

// A small generator of our own, so that every run of the test sees the same class.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

const two = (n) => String(n).padStart(2, '0');
function ended(day, minute) {
  const d = new Date(firstDay + day * 86400000 + (9 * 60 + minute) * 60000);
  return `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())} ${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:00`;
}

// The score a pupil reaches on a day of the 60 (0 to 100).
function scoreOf(name, day, draw, base) {
  if (name === improving) return 61 + (32 * day) / (dayCount - 1);
  if (name === steady) return 90;
  if (name === falling) return 85 - (20 * day) / (dayCount - 1);
  return Math.min(100, Math.max(20, base + (draw() - 0.5) * 20));
}

// Writes the class into `dataFolder`/pupils; returns each pupil's runs as
// [day, slot, percent] for the test's own sums.
export function writeClass(dataFolder) {
  const runs = {};
  names.forEach((name, k) => {
    const draw = random(1000 + k);
    const base = 50 + 40 * draw();
    const lines = [header];
    runs[name] = [];
    const lastDayPlayed = name === idle ? dayCount - 11 : dayCount - 1;
    for (let day = 0; day <= lastDayPlayed; ++day) {
      if (name !== improving && name !== steady && name !== falling && draw() < 0.3) continue;
      const count = 1 + Math.floor(draw() * 2);
      for (let r = 0; r < count; ++r) {
        // The four marked pupils play Recognition Span, one letter; the rest a variant of any exercise.
        const slot = k < 4 ? 0 : Math.floor(draw() * 14);
        const answers = 10;
        const right = Math.round((scoreOf(name, day, draw, base) * answers) / 100);
        const percent = (100 * right) / answers;
        lines.push([ended(day, r * 7 + (k % 5)), 1, slot, labels[slot], answers, right, percent.toFixed(2), '1.00',
          600 + Math.floor(draw() * 900), 10, ...(slot < 3 ? [slot + 1, 3, '', ''] : ['', '', '', '']), '', '', '', name].join(','));
        runs[name].push([day, slot, percent]);
      }
    }
    const folder = join(dataFolder, 'pupils', name);
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, 'history.csv'), lines.join('\r\n') + '\r\n');
  });
  return { names, runs };
}
