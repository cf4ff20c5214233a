// The web edition's module, instantiated in node over the given lines
// (text, or bytes), as the page gives them: a line at most a read. Its
// writes go nowhere.
export function withLines(module, input) {
  const bytes = typeof input === 'string' ? new TextEncoder().encode(input) : input;
  let position = 0;
  let instance = null;
  instance = new WebAssembly.Instance(module, {
    page: {
      read(pointer, size) {
        let end = bytes.indexOf(10, position);
        end = Math.min(end < 0 ? bytes.length : end + 1, position + size);
        new Uint8Array(instance.exports.memory.buffer, pointer, end - position).set(bytes.subarray(position, end));
        const count = end - position;
        position = end;
        return count;
      },
      write() {},
    },
  });
  return instance;
}
