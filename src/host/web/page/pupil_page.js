// Pupils on a plain page: each pupil's files in a store of their own, asked
// for at the start once the browser holds a name, and switched by the Pupil
// button without a reload. A browser that never named a pupil plays on the
// page's first store, as it always did.
import { indexedDbStore } from './indexeddb_store.js';
import { choosePupil } from './pupil_chooser.js';
import { choosePupilNow, filesWithoutName, offeredOrder, readPupils } from './pupil_list.js';
import { storeNamesOf } from './pupils.js';
import { currentPupil, restartProgram } from './session.js';
import { byId, say, state } from './state.js';

export function pupilStore(pupil) {
  const { database, keptPrefix } = storeNamesOf(pupil);
  return indexedDbStore(database, keptPrefix);
}

// The pupils held, or none when the list cannot be read (the files without
// a name are then played on, as before names).
const heldPupils = () => readPupils().catch(() => ({ names: [], last: null }));

// Who reads, at the start: { pupil, store }.
export async function pupilAtStart() {
  const held = await heldPupils();
  if (held.names.length === 0) return { pupil: null, store: pupilStore(null) };
  const { pupil } = await choosePupil({ names: offeredOrder(held), withoutName: await filesWithoutName(), atStart: true });
  await choosePupilNow(pupil).catch(() => {});
  return { pupil, store: pupilStore(pupil) };
}

const called = (pupil) => (pupil === null ? 'the files without a name' : pupil);

// The Pupil button: asks who reads and, for another pupil, ends the run
// (saving) and starts the trainer on that pupil's files.
async function switchPupil() {
  if (!state.started) return say('Glance is starting: choose the pupil in a moment.');
  const current = currentPupil();
  const held = await heldPupils();
  const answer = await choosePupil({
    names: offeredOrder({ names: held.names, last: current }),
    withoutName: current !== null && (await filesWithoutName()),
  });
  if (!answer) return;
  if (answer.pupil === current) return say(`${current === null ? 'Glance plays on the files without a name' : current + ' is reading'} already.`);
  say(`Saving, then starting for ${called(answer.pupil)}\u2026`);
  const outcome = await restartProgram({ store: pupilStore(answer.pupil), pupil: answer.pupil });
  if (outcome === 'busy') return say('Glance is starting: choose the pupil again in a moment.');
  if (outcome === 'kept')
    return say(`Not switched to ${called(answer.pupil)}: the files of the one reading are not all stored yet (see the bar above). Glance starts again on them.`);
  await choosePupilNow(answer.pupil).catch(() => {});
  say(answer.pupil === null ? 'Glance plays on the files without a name.' : `${answer.pupil} is reading${answer.isNew ? ': a new pupil, with Glance as it comes' : ''}.`);
}

export function wirePupils(click) {
  byId('pupil').hidden = false;
  click('pupil', () => switchPupil().catch((error) => say('Switching pupils failed: ' + error.message)));
}
