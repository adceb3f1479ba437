// The page as two SCORM packages for a school's learning platform:
// glance-scorm12.zip (SCORM 1.2) and glance-scorm2004.zip (SCORM 2004 4th
// Edition). Each holds imsmanifest.xml at its root and the page's files,
// without the service worker, the web app manifest and the precompressed
// copies: a platform serves the package from its own folders, under its own
// address, and would serve those badly. The zips come out byte for byte the
// same from the same page.
//
// node pack_lms.mjs PAGE_FOLDER LMS_FOLDER
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateRawSync } from 'node:zlib';

const [pageFolder, lmsFolder] = process.argv.slice(2);
if (!lmsFolder) {
  console.error('usage: node pack_lms.mjs PAGE_FOLDER LMS_FOLDER');
  process.exit(2);
}

// What only a site of its own uses: the offline worker, the install manifest
// and its icons, and the copies a server sends compressed.
const siteOnly = (name) => /\.(gz|br)$/.test(name) || ['sw.js', 'manifest.webmanifest', 'glance-128.png', 'glance-256.png'].includes(name);

// Every file of the page folder, its modules' folder too, by its path there.
function filesIn(folder, prefix = '') {
  return readdirSync(join(pageFolder, folder)).flatMap((name) => {
    const path = prefix + name;
    if (statSync(join(pageFolder, folder, name)).isDirectory()) return filesIn(join(folder, name), path + '/');
    return siteOnly(name) ? [] : [path];
  });
}
const pageFiles = filesIn('.').sort();
for (const needed of ['index.html', 'glance.js', 'glance.wasm', 'glance.data', 'page/lms.js', 'page/scorm.js'])
  if (!pageFiles.includes(needed)) throw new Error(`the page folder has no ${needed}: build the page first`);

const escapeXml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const title = 'Glance, a reading-skills trainer';

// The two versions' manifests differ only in their names and namespaces.
const manifest = ({ identifier, contentNamespace, adlcpNamespace, schemaVersion, scormType }) => (files) => `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="${identifier}" version="1.0"
    xmlns="${contentNamespace}"
    xmlns:adlcp="${adlcpNamespace}">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>${schemaVersion}</schemaversion>
  </metadata>
  <organizations default="glance">
    <organization identifier="glance">
      <title>Glance</title>
      <item identifier="glance-trainer" identifierref="glance-page" isvisible="true">
        <title>${escapeXml(title)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="glance-page" type="webcontent" adlcp:${scormType}="sco" href="index.html">
${files.map((name) => `      <file href="${escapeXml(name)}"/>`).join('\n')}
    </resource>
  </resources>
</manifest>
`;

const packages = {
  '1.2': {
    zip: 'glance-scorm12.zip',
    manifest: manifest({
      identifier: 'glance-scorm12',
      contentNamespace: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2',
      adlcpNamespace: 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
      schemaVersion: '1.2',
      scormType: 'scormtype',
    }),
  },
  2004: {
    zip: 'glance-scorm2004.zip',
    manifest: manifest({
      identifier: 'glance-scorm2004',
      contentNamespace: 'http://www.imsglobal.org/xsd/imscp_v1p1',
      adlcpNamespace: 'http://www.adlnet.org/xsd/adlcp_v1p3',
      schemaVersion: '2004 4th Edition',
      scormType: 'scormType',
    }),
  },
};

// The package's page starts from the platform's entry (page/lms.js), which
// looks for the API of the package's version (the build's facts name it)
// and registers no service worker; it links no web app manifest.
function packagedPage(version) {
  const html = readFileSync(join(pageFolder, 'index.html'), 'utf8');
  const facts = 'window.glanceBuild = {"version":';
  const entry = '<script type="module" src="page/main.js"></script>';
  if (!html.includes(facts) || !html.includes(entry)) throw new Error("index.html has no build's facts or no entry: pack the page first");
  return html
    .replace(facts, `window.glanceBuild = {"scorm":"${version}","version":`)
    .replace(entry, '<script type="module" src="page/lms.js"></script>')
    .replace(/\n<link rel="manifest"[^\n]*/, '');
}

// ----- a zip: deflated entries, a central directory, no extras ---------------

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// 1 January 2027, 00:00, in DOS form: the same zip from the same files.
const dosTime = 0;
const dosDate = ((2027 - 1980) << 9) | (1 << 5) | 1;

function zip(entries) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const { name, bytes } of entries) {
    const nameBytes = Buffer.from(name, 'utf8');
    const packed = deflateRawSync(bytes, { level: 9 });
    const stored = packed.length >= bytes.length;
    const body = stored ? bytes : packed;
    const crc = crc32(bytes);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);  // version needed: 2.0
    local.writeUInt16LE(0x0800, 6);  // names in UTF-8
    local.writeUInt16LE(stored ? 0 : 8, 8);
    local.writeUInt16LE(dosTime, 10);
    local.writeUInt16LE(dosDate, 12);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(body.length, 18);
    local.writeUInt32LE(bytes.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    local.writeUInt16LE(0, 28);
    locals.push(local, nameBytes, body);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE((3 << 8) | 20, 4);  // made on Unix, zip 2.0
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(0x0800, 8);
    central.writeUInt16LE(stored ? 0 : 8, 10);
    central.writeUInt16LE(dosTime, 12);
    central.writeUInt16LE(dosDate, 14);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(body.length, 20);
    central.writeUInt32LE(bytes.length, 24);
    central.writeUInt16LE(nameBytes.length, 28);
    central.writeUInt32LE((0o100644 << 16) >>> 0, 38);  // a plain file, rw-r--r--
    central.writeUInt32LE(offset, 42);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + body.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

mkdirSync(lmsFolder, { recursive: true });
for (const [version, { zip: zipName, manifest }] of Object.entries(packages)) {
  const entries = [{ name: 'imsmanifest.xml', bytes: Buffer.from(manifest(pageFiles), 'utf8') }];
  for (const name of pageFiles)
    entries.push({ name, bytes: name === 'index.html' ? Buffer.from(packagedPage(version), 'utf8') : readFileSync(join(pageFolder, name)) });
  const bytes = zip(entries);
  writeFileSync(join(lmsFolder, zipName), bytes);
  console.log(`${zipName}: SCORM ${version}, ${entries.length} files, ${bytes.length} bytes`);
}
