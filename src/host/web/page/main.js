// The page's entry (index.html loads it): a plain page keeps the reader's
// files in IndexedDB, a store for each pupil by name, one tab at a time,
// and a service worker keeps the page for offline use.
import { startPage } from './start.js';
import { tabs } from './tab_lock.js';

startPage({ pupils: true, lock: tabs, offline: true });
