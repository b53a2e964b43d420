// What a run leaves for the player to save, offered as links on the end page: the recording
// of the game with its trace (which the program plays again with --replay), and the
// pictures a key script took.
const WIDTH = 320;
const HEIGHT = 200;

async function pngOf(rgba) {
  const canvas = new OffscreenCanvas(WIDTH, HEIGHT);
  canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), WIDTH, HEIGHT), 0, 0);
  return canvas.convertToBlob({ type: 'image/png' });
}

const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);

export class Keepsakes {
  // `list` takes a link for each file; `section`, around it, shows once there is one.
  constructor(section, list) {
    this.section = section;
    this.list = list;
    this.shots = new Map();  // file name -> RGBA bytes; a name taken again keeps the later
  }

  keepShot(name, rgba) {
    this.shots.set(name, rgba);
  }

  // Offers the recording at `recording` and its trace, when the program wrote them, and
  // the pictures kept.
  async offer(FS, recording) {
    if (recording) {
      for (const path of [recording, `${recording}.trace`]) {
        const bytes = FS.analyzePath(path).exists ? FS.readFile(path) : null;
        if (bytes) this.link(baseName(path), new Blob([bytes], { type: 'text/plain' }));
      }
    }
    for (const [name, rgba] of this.shots) this.link(baseName(name), await pngOf(rgba));
    this.section.hidden = this.list.children.length === 0;
  }

  link(name, blob) {
    const anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(blob);
    anchor.download = name;
    anchor.textContent = name;
    anchor.tabIndex = -1;
    const item = document.createElement('li');
    item.append(anchor);
    this.list.append(item);
  }
}
