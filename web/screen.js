// The game's picture on the canvas, 320 x 200 pixels as they come; the page's CSS scales it
// to 4:3 with sharp pixels, and the border colour fills the rest of the window.
export class Screen {
  constructor(canvas, backdrop) {
    this.context = canvas.getContext('2d', { alpha: false });
    this.image = this.context.createImageData(canvas.width, canvas.height);
    this.backdrop = backdrop;
    this.border = null;
    this.frames = 0;
    this.onFirstFrame = null;
  }

  show(rgba, border) {
    this.image.data.set(rgba);
    this.context.putImageData(this.image, 0, 0);
    if (border !== this.border) {
      this.border = border;
      this.backdrop.style.backgroundColor = `#${border.toString(16).padStart(6, '0')}`;
    }
    this.frames += 1;
    if (this.frames === 1 && this.onFirstFrame) this.onFirstFrame();
  }
}
