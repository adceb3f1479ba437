// One tab at a time: the tab that holds the lock runs the program on the
// reader's files; a later tab waits, and may ask the holder to save, stop
// and hand over to it.
//
// The lock is a Web Lock where the browser has them (a secure page), and a
// lease in localStorage otherwise (a plain-HTTP school server): the holder
// renews it while it lives and answers on a BroadcastChannel, so a tab that
// finds the lease run out (a hidden holder's timers are slowed) asks first
// and takes it only when no holder answers. Waiting tabs never queue for the
// lock: each tries now and then, and a hand-over goes to the tab that asked.
import { requestQuit, running } from './program.js';
import { byId, setTitle, state } from './state.js';
import { storage } from './storage.js';

const me = Math.random().toString(36).slice(2) + Date.now().toString(36);
const leaseKey = 'glance-lease';
const leaseMs = 6000;
const renewMs = 1500;
const retryMs = 1000;
const answerMs = 300;  // how long a holder has to say it is there
const handOverMs = 10000;  // others leave the lock to the asker this long

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ----- the two kinds of lock: take() resolves true when this tab holds it ----

function webLock() {
  let release = null;
  return {
    kind: 'web-locks',
    take: () =>
      new Promise((resolve) => {
        navigator.locks
          .request('glance-files', { ifAvailable: true }, (lock) => {
            if (!lock) return resolve(false);
            resolve(true);
            return new Promise((done) => (release = done));
          })
          .catch(() => resolve(false));
      }),
    renew: () => true,
    drop() {
      if (release) release();
      release = null;
    },
  };
}

function leaseLock(channel) {
  const read = () => {
    try {
      return JSON.parse(localStorage.getItem(leaseKey) || 'null');
    } catch (error) {
      return null;
    }
  };
  const write = () => localStorage.setItem(leaseKey, JSON.stringify({ id: me, until: Date.now() + leaseMs }));
  let heard = false;  // a holder answered since the last question
  channel.addEventListener('message', (event) => {
    if (event.data && event.data.type === 'held') heard = true;
  });
  return {
    kind: 'lease',
    async take() {
      const lease = read();
      if (lease && lease.id !== me && lease.until > Date.now()) return false;
      // Run out, or none: a holder whose timers are slowed still answers.
      heard = false;
      channel.postMessage({ type: 'anyone', from: me });
      await sleep(answerMs);
      if (heard) return false;
      const now = read();
      if (now && now.id !== me && now.until > Date.now()) return false;
      write();
      await sleep(50);  // two tabs writing at once: the later write wins
      return (read() || {}).id === me;
    },
    // False when another tab has taken the lease (this one slept too long).
    renew() {
      const lease = read();
      if (lease && lease.id !== me && lease.until > Date.now()) return false;
      write();
      return true;
    },
    drop() {
      if ((read() || {}).id === me) localStorage.removeItem(leaseKey);
    },
  };
}

// ----- the tab's side -----------------------------------------------------------

function canUseStorage() {
  try {
    return !!window.localStorage;
  } catch (error) {
    return false;
  }
}

export const tabs = {
  channel: window.BroadcastChannel ? new BroadcastChannel('glance') : null,
  lock: null,
  holding: false,
  handOverAsked: false,
  lost: false,
  askedBy: null,  // the tab that asked this one to hand over
  leftTo: null,  // a hand-over under way to another tab: { to, until }
  renewTimer: 0,

  // Resolves once this tab may use the reader's files.
  async hold() {
    if (navigator.locks && navigator.locks.request) this.lock = webLock();
    else if (this.channel && canUseStorage()) this.lock = leaseLock(this.channel);
    else return;  // nothing to coordinate with: the tab runs alone
    state.lock = this.lock.kind;
    let shown = false;
    while (!this.mayTry() || !(await this.lock.take())) {
      if (!shown) {
        shown = true;
        state.waitingForTab = true;
        setTitle('Glance (open in another tab)');
        byId('loading').hidden = true;
        byId('elsewhere').hidden = false;
      }
      await this.nextTry();
    }
    this.holding = true;
    state.waitingForTab = false;
    if (shown) {
      byId('elsewhere').hidden = true;
      byId('loading').hidden = false;
    }
    this.renewTimer = setInterval(() => this.lock.renew() || this.lose(), renewMs);
  },

  // Another tab took the files while this one was asleep (a frozen or long
  // hidden tab): this one writes nothing more and stops.
  lose() {
    clearInterval(this.renewTimer);
    this.holding = false;
    this.lost = true;
    storage.replacing = true;
    if (running()) requestQuit();
  },

  // A hand-over to another tab is its own to take.
  mayTry() {
    return !this.leftTo || this.leftTo.to === me || Date.now() > this.leftTo.until;
  },

  // The next try: after a while, or at once when the holder lets go.
  nextTry() {
    return new Promise((resolve) => {
      this.wake = resolve;
      setTimeout(resolve, retryMs);
    });
  },

  takeOver() {
    if (this.channel) this.channel.postMessage({ type: 'take-over', from: me });
    byId('elsewhere-text').textContent = 'Waiting for the other tab to save and stop\u2026';
    byId('take-over').disabled = true;
  },

  listen() {
    if (!this.channel) return;
    this.channel.addEventListener('message', (event) => {
      const message = event.data || {};
      if (message.type === 'anyone' && this.holding) {
        this.lock.renew();
        this.channel.postMessage({ type: 'held', from: me });
      } else if (message.type === 'take-over') {
        if (!this.holding) {
          this.leftTo = { to: message.from, until: Date.now() + handOverMs };
          return;
        }
        if (this.handOverAsked) return;  // the first to ask has it
        this.handOverAsked = true;
        this.askedBy = message.from;
        if (running()) requestQuit();
      } else if (message.type === 'released') {
        this.leftTo = message.to ? { to: message.to, until: Date.now() + handOverMs } : null;
        if (this.wake) this.wake();
      }
    });
  },

  // The program has ended and its files are stored: another tab may go on
  // (the one that asked, if one did).
  letGo() {
    if (!this.holding) return;
    this.holding = false;
    clearInterval(this.renewTimer);
    this.lock.drop();
    if (this.channel) this.channel.postMessage({ type: 'released', from: me, to: this.askedBy });
  },
};
