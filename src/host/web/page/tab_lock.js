// One tab at a time: the tab that holds the lock runs the program on the
// reader's files; a later tab waits, and may ask the holder to save, stop
// and hand over.
import { requestQuit, running } from './program.js';
import { byId, setTitle, state } from './state.js';

export const tabs = {
  channel: window.BroadcastChannel ? new BroadcastChannel('glance') : null,
  release: null,  // ends this tab's hold on the files
  handOverAsked: false,

  // Resolves once this tab may use the reader's files.
  hold() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve();
    const held = new Promise((resolve) => (this.release = resolve));
    return new Promise((resolve) => {
      const take = (lock) => {
        state.waitingForTab = false;
        byId('elsewhere').hidden = true;
        resolve();
        return held;
      };
      navigator.locks
        .request('glance-files', { ifAvailable: true }, (lock) => {
          if (lock) return take(lock);
          // Held elsewhere: wait in line, and offer to take over.
          state.waitingForTab = true;
          setTitle('Glance (open in another tab)');
          byId('loading').hidden = true;
          byId('elsewhere').hidden = false;
          navigator.locks.request('glance-files', take);
          return null;
        })
        .catch(() => resolve());
    });
  },

  takeOver() {
    if (this.channel) this.channel.postMessage('take-over');
    byId('elsewhere-text').textContent = 'Waiting for the other tab to save and stop\u2026';
    byId('take-over').disabled = true;
  },

  listen() {
    if (!this.channel) return;
    this.channel.onmessage = (event) => {
      if (event.data !== 'take-over' || state.waitingForTab || !this.release) return;
      this.handOverAsked = true;
      if (running()) requestQuit();
    };
  },

  // The program has ended and its files are stored: another tab may go on.
  letGo() {
    if (this.release) this.release();
    this.release = null;
  },
};
