// WebKit, the engine of every iPhone and iPad browser, as WebKitGTK's
// MiniBrowser driven through its WebDriver (WebKitWebDriver, Debian's
// webkit2gtk-driver) with plain WebDriver requests. The caller gives it a
// display (xvfb-run); the driver and the browser it starts end with close().
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

export const KEYS = {
  enter: '\uE007',
  escape: '\uE00C',
  backspace: '\uE003'
};

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The MiniBrowser of WebKitGTK, where Debian puts it for this machine's
// architecture, or where ENCIRCLE_MINIBROWSER says.
function miniBrowser() {
  if (process.env.ENCIRCLE_MINIBROWSER) return process.env.ENCIRCLE_MINIBROWSER;
  const lib = '/usr/lib';
  for (const folder of fs.readdirSync(lib)) {
    const file = `${lib}/${folder}/webkit2gtk-4.1/MiniBrowser`;
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no MiniBrowser of webkit2gtk-4.1 (apt-get install webkit2gtk-driver)');
}

export async function launchWebKit() {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await fetch(base + path, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (reply.value?.error) throw new Error(`${method} ${path}: ${reply.value.error}: ${reply.value.message}`);
    return reply.value;
  }
  for (let tries = 0;; ++tries) {
    try {
      if ((await call('GET', '/status')).ready) break;
    } catch (error) {
      if (tries > 200) throw error;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const { sessionId, capabilities } = await call('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } } },
  });
  const at = (path) => `/session/${sessionId}${path}`;
  const element = async (selector) =>
      Object.values(await call('POST', at('/element'), { using: 'css selector', value: selector }))[0];
  return {
    version: capabilities.browserVersion,
    goto: (url) => call('POST', at('/url'), { url }),
    // A function run in the page with the arguments given; its value.
    run: (fn, ...args) => call('POST', at('/execute/sync'), { script: `return (${fn}).apply(null, arguments)`, args }),
    // A script's source, run as the driver runs its own: the page's policy,
    // which allows no eval, does not apply.
    inject: (source) => call('POST', at('/execute/sync'), { script: `${source}\nreturn true;`, args: [] }),
    // The same for a function that returns a promise.
    runAsync: (fn, ...args) => call('POST', at('/execute/async'), {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
                   .then(done, (error) => done({ failed: String(error) }));`,
      args,
    }),
    // Keys typed into the element, as a user types them.
    type: async (selector, text) => call('POST', at(`/element/${await element(selector)}/value`), { text }),
    click: async (selector) => call('POST', at(`/element/${await element(selector)}/click`), {}),
    resize: (width, height) => call('POST', at('/window/rect'), { width, height }),
    // Scripts and keys go to the frame of that element; with none, to the page.
    frame: async (selector) => call('POST', at('/frame'), {
      id: selector === undefined ? null : { 'element-6066-11e4-a52e-4f735466cecf': await element(selector) },
    }),
    async close() {
      try {
        await call('DELETE', at(''));
      } finally {
        driver.kill();
      }
    },
  };
}
