// The page's entry (index.html loads it): a plain page keeps the reader's
// files in IndexedDB, one tab at a time, and a service worker keeps the
// page for offline use.
import { startPage } from './start.js';
import { indexedDbStore } from './indexeddb_store.js';
import { tabs } from './tab_lock.js';

startPage({ store: indexedDbStore(), lock: tabs, offline: true });
