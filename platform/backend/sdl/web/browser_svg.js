// The browser's own SVG renderer, for the web build's SvgDocument (browser_svg.cpp), and for
// the test that holds its pictures to the desktop's (tests/web/): `svg` scaled to fit
// width x height, centred as its preserveAspectRatio says (librsvg's render_document does the
// same), as straight-alpha 0xAARRGGBB pixels; null if the browser cannot draw it.
async function cakepartyDrawSvg(svg, width, height) {
  const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
  const root = doc.documentElement;
  if (!root.hasAttribute('viewBox')) {
    const w = parseFloat(root.getAttribute('width'));
    const h = parseFloat(root.getAttribute('height'));
    if (w > 0 && h > 0) root.setAttribute('viewBox', '0 0 ' + w + ' ' + h);
  }
  root.setAttribute('width', width + 'px');
  root.setAttribute('height', height + 'px');
  const text = new XMLSerializer().serializeToString(doc);
  const url = URL.createObjectURL(new Blob([text], {type: 'image/svg+xml'}));
  try {
    const image = new Image(width, height);
    image.src = url;
    await image.decode();
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d', {willReadFrequently: true});
    context.drawImage(image, 0, 0, width, height);
    const rgba = new Uint32Array(context.getImageData(0, 0, width, height).data.buffer);
    for (let i = 0; i < rgba.length; ++i) {
      const p = rgba[i];  // bytes R, G, B, A
      rgba[i] = ((p & 0xFF00FF00) | ((p & 0xFF) << 16) | ((p >>> 16) & 0xFF)) >>> 0;
    }
    return rgba;
  } catch (e) {
    return null;
  } finally {
    URL.revokeObjectURL(url);
  }
}

// Why the browser cannot read `svg` as an SVG document; '' if it can.
function cakepartySvgProblem(svg) {
  const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
  const failure = doc.getElementsByTagName('parsererror')[0];
  if (failure) return failure.textContent.trim().split('\n')[0] || 'not an SVG document';
  if (doc.documentElement.localName != 'svg') return 'not an SVG document';
  return '';
}
