// Pupils by name on the page: the rule a name keeps, and the names made from
// it for the browser's storage and for downloads. A name is only ever used
// checked, and escaped where it becomes part of a storage name.

export const longestPupilName = 40;

// A name's characters, as the rule gives them: letters of any script (with
// the marks that complete them), digits, space, '-' and '.'.
const allowed = /^[\p{L}\p{M}\p{Nd} .-]$/u;
const letterOrDigit = /[\p{L}\p{Nd}]/u;

// How a character the rule refuses is shown: as itself when it can be seen.
function shown(character) {
  if (/^[\p{L}\p{M}\p{N}\p{P}\p{S}]$/u.test(character)) return `"${character}"`;
  return 'U+' + character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
}

// A name's one spelling: composed characters, no space at either end, one
// space between words.
export const tidyPupilName = (typed) =>
  String(typed ?? '')
    .normalize('NFC')
    .replace(/^ +| +$/g, '')
    .replace(/ {2,}/g, ' ');

// The name typed, checked: { name } in its one spelling, or { refusal }
// saying why it is not a name.
export function checkPupilName(typed) {
  const name = tidyPupilName(typed);
  const characters = Array.from(name);
  if (characters.length === 0) return { refusal: "Type the pupil's name." };
  const wrong = characters.find((c) => !allowed.test(c));
  if (wrong !== undefined)
    return { refusal: `A name holds only letters, digits, spaces, '-' and '.'; ${shown(wrong)} is none of them.` };
  if (characters.length > longestPupilName)
    return { refusal: `A name has at most ${longestPupilName} characters; this one has ${characters.length}.` };
  if (!letterOrDigit.test(name)) return { refusal: 'A name needs a letter or a digit.' };
  if (/^\p{M}/u.test(name)) return { refusal: 'A name begins with a letter or a digit.' };
  // The desktop's words: FAT and SMB shares drop a '.' at the end of a folder's name.
  if (name.endsWith('.')) return { refusal: "A pupil's name cannot end with '.'." };
  return { name };
}

// Two spellings of one pupil: "anna" finds "Anna".
export const samePupil = (a, b) => a.toLowerCase() === b.toLowerCase();

// The pupil among `names` whom `name` means, if any.
export const findPupil = (names, name) => names.find((known) => samePupil(known, name));

// A name as part of a file name: lower case, a '-' for each run of spaces,
// dots and hyphens ("Anna K." gives "anna-k").
export function fileNamePart(name) {
  return name
    .toLowerCase()
    .replace(/[ .-]+/g, '-')
    .replace(/^-+|-+$/g, '');
}

// The local date as the history writes it: "2027-01-02".
export function localDate(date = new Date()) {
  const two = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

// What a download of the history is called: "anna-history-2027-01-02.csv",
// and "history-2027-01-02.csv" in a browser that names no pupil.
export function historyDownloadName(pupil, date = new Date()) {
  const part = pupil ? fileNamePart(pupil) : '';
  return `${part ? part + '-' : ''}history-${localDate(date)}.csv`;
}

// The browser's storage names of a pupil's files: an IndexedDB database of
// their own, and the prefix of the copies kept in localStorage while the page
// goes away. Without a pupil they are the page's first ones, as before
// pupils had names.
export function storeNamesOf(pupil) {
  if (!pupil) return { database: 'glance', keptPrefix: 'glance-file:' };
  const escaped = encodeURIComponent(pupil);
  return { database: 'glance-pupil:' + escaped, keptPrefix: `glance-pupil-file:${escaped}:` };
}
