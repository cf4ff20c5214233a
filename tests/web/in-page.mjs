// Functions that the tests run in the page, whichever browser and driver
// run them: each stands on its own, as a driver sends it as its source.

// Pastes text into the entry line, as a user's paste does.
export function pasteText(pasted) {
  const entry = document.getElementById('entry');
  entry.focus();
  const data = new DataTransfer();
  data.setData('text/plain', pasted);
  const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
  // Firefox empties the data given to a paste that a script makes.
  Object.defineProperty(event, 'clipboardData', { value: data });
  entry.dispatchEvent(event);
}

// What a phone shows, the entry line focused: where the circle, the entry
// line, the suspect's cross and its words are, whether the stations table
// fits its width, and the window's size.
export function phoneView() {
  document.getElementById('entry').focus();
  const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
  const table = document.getElementById('station-table');
  table.closest('details').open = true;
  const fits = table.scrollWidth <= table.clientWidth;
  table.closest('details').open = false;
  return {
    boxes: [box('#picture .circle'), box('#entry'), box('#picture .suspect-mark'), box('#suspect-note')],
    fits,
    height: window.innerHeight,
    width: window.innerWidth,
  };
}
