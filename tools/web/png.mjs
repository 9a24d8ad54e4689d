// node tools/web/png.mjs RGBA SIZE PNG: wraps SIZE x SIZE pixels of raw red, green, blue
// and alpha bytes (vgachess-iconpixels) as a PNG file: 8-bit RGBA, no filter, deflated.
import {readFileSync, writeFileSync} from 'node:fs';
import {deflateSync} from 'node:zlib';

const [rawPath, sizeText, pngPath] = process.argv.slice(2);
const size = Number(sizeText);
const raw = readFileSync(rawPath);
if (!(size > 0) || raw.length !== size * size * 4) {
  console.error(`png.mjs: ${rawPath} does not hold ${size} x ${size} RGBA pixels`);
  process.exit(2);
}

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4), crc = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

const header = Buffer.alloc(13);
header.writeUInt32BE(size, 0);
header.writeUInt32BE(size, 4);
header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, deflate, no filter method beyond the standard, no interlace
const rows = Buffer.alloc(size * (size * 4 + 1));
for (let y = 0; y < size; y++) raw.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
writeFileSync(pngPath, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                                      chunk('IDAT', deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0))]));
