// "Who is reading?": the page's dialog (index.html, #pupils) that picks the
// pupil whose files the trainer plays on. It lists the pupils the browser
// holds, the last one first, and takes a new name by the name rule.
import { checkPupilName, findPupil, tidyPupilName } from './pupils.js';

const byId = (id) => document.getElementById(id);

// Asks who is reading. `names`: the pupils held, the last one first;
// `withoutName`: the files kept before pupils had names are offered too;
// `atStart`: the page waits for an answer (no Cancel, Esc does nothing).
// Resolves to { pupil } (a name, or null for the files without a name),
// `isNew` when the name was typed afresh; or to null when cancelled.
export function choosePupil({ names = [], withoutName = false, atStart = false } = {}) {
  const dialog = byId('pupils');
  const list = byId('pupils-names');
  const newForm = byId('pupils-new-form');
  const input = byId('pupils-name');
  const refusal = byId('pupils-refusal');
  const cancel = byId('pupils-cancel');

  list.replaceChildren();
  const choices = names.map((name) => ({ label: name, pupil: name }));
  if (withoutName) choices.push({ label: 'Without a name', pupil: null, without: true });
  for (const choice of choices) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = choice.label;
    if (choice.without) button.className = 'without-name';
    button.dataset.pupil = choice.pupil ?? '';
    item.append(button);
    list.append(item);
  }
  list.hidden = choices.length === 0;
  // With no one to pick, the name is what is asked.
  newForm.hidden = choices.length > 0;
  byId('pupils-new').hidden = choices.length === 0;
  input.value = '';
  refusal.textContent = '';
  input.removeAttribute('aria-invalid');
  cancel.hidden = atStart;

  return new Promise((resolve) => {
    const controller = new AbortController();
    const on = (target, type, handler) => target.addEventListener(type, handler, { signal: controller.signal });
    const finish = (answer) => {
      controller.abort();
      if (dialog.open) dialog.close();
      resolve(answer);
    };
    on(list, 'click', (event) => {
      const button = event.target.closest('button');
      if (!button) return;
      finish({ pupil: button.classList.contains('without-name') ? null : button.dataset.pupil, isNew: false });
    });
    on(byId('pupils-new'), 'click', () => {
      newForm.hidden = false;
      input.focus();
    });
    on(byId('pupils-form'), 'submit', (event) => {
      event.preventDefault();
      // A pupil the browser holds is theirs even where the rule has grown
      // since ("Anna K." from before a '.' at the end was refused).
      const held = findPupil(names, tidyPupilName(input.value));
      if (held !== undefined) return finish({ pupil: held, isNew: false });
      const checked = checkPupilName(input.value);
      if (checked.refusal) {
        refusal.textContent = checked.refusal;
        input.setAttribute('aria-invalid', 'true');
        input.focus();
        return;
      }
      finish({ pupil: checked.name, isNew: true });
    });
    on(input, 'input', () => {
      refusal.textContent = '';
      input.removeAttribute('aria-invalid');
    });
    on(cancel, 'click', () => finish(null));
    // Esc: a cancel where one may cancel; at the start the question stays.
    on(dialog, 'cancel', (event) => {
      event.preventDefault();
      if (!atStart) finish(null);
    });
    dialog.showModal();
    const first = list.querySelector('button');
    (first && !list.hidden ? first : input).focus();
  });
}
