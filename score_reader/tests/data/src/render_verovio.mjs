// Engraves an MEI file to SVG with verovio: node render_verovio.mjs IN.mei OUT.svg [FONT]
import createVerovioModule from 'verovio/wasm';
import { VerovioToolkit } from 'verovio/esm';
import fs from 'fs';

const [, , input, output, font] = process.argv;
const tk = new VerovioToolkit(await createVerovioModule());
tk.setOptions({
  pageWidth: 1500, pageHeight: 600, adjustPageHeight: true, scale: 40,
  header: 'none', footer: 'none', breaks: 'none', ...(font ? { font } : {}),
});
tk.loadData(fs.readFileSync(input, 'utf8'));
fs.writeFileSync(output, tk.renderToSVG(1));
