// Makes a smaller copy of a script for the pages (names shortened, dead code
// dropped, its copyright and licence lines kept), with Debian's terser.
// Usage: NODE_PATH=/usr/share/nodejs node minify_script.js IN.js OUT.js
"use strict";
const fs = require("fs");
const { minify } = require("terser");

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  process.stderr.write("usage: minify_script.js IN.js OUT.js\n");
  process.exit(2);
}
minify(fs.readFileSync(input, "utf8"), { compress: true, mangle: true, format: { comments: /copyright|licen[cs]e/i } })
  .then((result) => fs.writeFileSync(output, result.code + "\n"))
  .catch((error) => { process.stderr.write(`minify_script.js: ${input}: ${error.message}\n`); process.exit(1); });
