// The web edition's module run as a command, in node, with no browser: its
// input is standard input, given a line at a time as the page gives it, and
// read no further than the program asks; its output and its status are the
// command's. The comparison with the native program runs it so.
// Usage: node run-module.mjs ENCIRCLE.WASM
import fs from 'node:fs';

const module = new WebAssembly.Module(fs.readFileSync(process.argv[2]));
let memory = null;
const byte = Buffer.alloc(1);
const instance = new WebAssembly.Instance(module, {
  page: {
    // Up to a line feed, or size bytes: a byte a read, so that nothing past
    // what the program takes is gone from a shared input.
    read(pointer, size) {
      const buffer = new Uint8Array(memory.buffer, pointer, size);
      let count = 0;
      while (count < size) {
        let got;
        try {
          got = fs.readSync(0, byte, 0, 1, null);
        } catch (error) {
          if (error.code === 'EAGAIN') continue;
          if (error.code === 'EOF') break;
          throw error;
        }
        if (got === 0) break;
        buffer[count++] = byte[0];
        if (byte[0] === 10) break;
      }
      return count;
    },
    write(fd, pointer, size) {
      if (fd === 1 || fd === 2) fs.writeSync(fd, new Uint8Array(memory.buffer, pointer, size));
    },
  },
});
memory = instance.exports.memory;
process.exitCode = instance.exports.run();
