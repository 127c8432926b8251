// The plat in the page: the SVG the server drew, with a layer of invisible lines over the
// calls to point at, and zoom and pan by changing the view box.

const SVG = "http://www.w3.org/2000/svg";

export class PlatView {
  constructor(box, { onPoint, onChoose, describe }) {
    this.box = box;
    this.onPoint = onPoint;
    this.onChoose = onChoose;
    this.describe = describe; // the call "tract:number" in words, for its tooltip
    this.svg = null;
    this.full = null; // the sheet's own view box
    this.view = null;
    this.hits = new Map();
    box.addEventListener("wheel", (e) => this.wheel(e), { passive: false });
    box.addEventListener("pointerdown", (e) => this.drag(e));
    box.addEventListener("keydown", (e) => this.key(e));
  }

  show(plat) {
    this.box.replaceChildren();
    this.hits.clear();
    this.svg = null;
    if (!plat || plat.error) {
      const p = document.createElement("p");
      p.className = "empty";
      p.textContent = plat ? `No plat: ${plat.error}` : "No plat: the description was not read.";
      this.box.append(p);
      return;
    }
    const parsed = new DOMParser().parseFromString(plat.svg, "image/svg+xml");
    const svg = document.importNode(parsed.documentElement, true);
    svg.removeAttribute("width");
    svg.removeAttribute("height");
    svg.setAttribute("aria-hidden", "true");
    svg.setAttribute("preserveAspectRatio", "xMidYMid meet");
    const hit = document.createElementNS(SVG, "g");
    hit.setAttribute("class", "hit");
    for (const call of plat.calls) {
      if (call.tie) continue; // a tie is no call of the tract: nothing to point at in the table
      const element = call.arc ? arcPath(call) : segment(call);
      element.dataset.call = `${call.tract}:${call.number}`;
      const title = document.createElementNS(SVG, "title");
      title.textContent = this.describe(element.dataset.call);
      element.append(title);
      element.addEventListener("pointerenter", () => this.onPoint(element.dataset.call));
      element.addEventListener("pointerleave", () => this.onPoint(null));
      element.addEventListener("click", () => this.onChoose(element.dataset.call));
      hit.append(element);
      this.hits.set(element.dataset.call, element);
    }
    svg.append(hit);
    this.box.append(svg);
    this.svg = svg;
    const sameSheet = this.full && this.full[2] === plat.width && this.full[3] === plat.height;
    this.full = [0, 0, plat.width, plat.height];
    this.figure = figureFrame(plat.figure, this.full);
    if (!sameSheet || !this.view) this.view = [...this.figure];
    this.apply();
  }

  // The tract's figure filling the box, its labels around it; the sheet stays a zoom away.
  frame() {
    if (!this.figure) return;
    this.view = [...this.figure];
    this.apply();
  }

  mark(key) {
    for (const [k, element] of this.hits) element.classList.toggle("active", k === key);
  }

  apply() {
    if (this.svg) this.svg.setAttribute("viewBox", this.view.join(" "));
  }

  fit() {
    if (!this.full) return;
    this.view = [...this.full];
    this.apply();
  }

  // Zooms by `factor` (above 1 closer) about the point (fx, fy) given as fractions of the box.
  zoom(factor, fx = 0.5, fy = 0.5) {
    if (!this.view) return;
    const [x, y, w, h] = this.view;
    const nw = Math.min(this.full[2] * 4, Math.max(this.full[2] / 40, w / factor));
    const nh = nw * (h / w);
    this.view = [x + (w - nw) * fx, y + (h - nh) * fy, nw, nh];
    this.apply();
  }

  wheel(e) {
    if (!this.view) return;
    e.preventDefault();
    const rect = this.box.getBoundingClientRect();
    this.zoom(e.deltaY < 0 ? 1.2 : 1 / 1.2, (e.clientX - rect.left) / rect.width,
              (e.clientY - rect.top) / rect.height);
  }

  drag(e) {
    if (!this.view || e.button !== 0) return;
    const rect = this.box.getBoundingClientRect();
    const start = { x: e.clientX, y: e.clientY, view: [...this.view] };
    const scale = Math.max(start.view[2] / rect.width, start.view[3] / rect.height);
    const move = (m) => {
      this.view = [start.view[0] - (m.clientX - start.x) * scale,
                   start.view[1] - (m.clientY - start.y) * scale, start.view[2], start.view[3]];
      this.apply();
    };
    const up = () => {
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", up);
    };
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", up);
  }

  key(e) {
    const step = this.view ? this.view[2] / 10 : 0;
    const moves = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] };
    if (e.key === "+" || e.key === "=") this.zoom(1.2);
    else if (e.key === "-") this.zoom(1 / 1.2);
    else if (e.key === "0") this.fit();
    else if (e.key === "1") this.frame();
    else if (moves[e.key] && this.view) {
      this.view[0] += moves[e.key][0];
      this.view[1] += moves[e.key][1];
      this.apply();
    } else return;
    e.preventDefault();
  }
}

// The drawing (its calls and their texts, as the server measures it) with a little room
// around it, within the sheet: the whole sheet when nothing is drawn.
function figureFrame(figure, sheet) {
  if (!figure) return [...sheet];
  const [left, top, width, height] = figure;
  const margin = 0.04 * Math.max(width, height) + 12; // points
  const x = Math.max(sheet[0], left - margin), y = Math.max(sheet[1], top - margin);
  return [x, y, Math.min(sheet[2], left + width + margin) - x, Math.min(sheet[3], top + height + margin) - y];
}

function segment(call) {
  const line = document.createElementNS(SVG, "line");
  line.setAttribute("x1", call.from[0]);
  line.setAttribute("y1", call.from[1]);
  line.setAttribute("x2", call.to[0]);
  line.setAttribute("y2", call.to[1]);
  return line;
}

function arcPath(call) {
  const { centre, radius, start, end, clockwise } = call.arc;
  const point = (a) => [centre[0] + radius * Math.cos(a), centre[1] + radius * Math.sin(a)];
  let sweep = clockwise ? end - start : start - end;
  while (sweep < 0) sweep += 2 * Math.PI;
  const [x0, y0] = point(start);
  const [x1, y1] = point(end);
  const path = document.createElementNS(SVG, "path");
  path.setAttribute("d", `M ${x0} ${y0} A ${radius} ${radius} 0 ${sweep > Math.PI ? 1 : 0} ${clockwise ? 1 : 0} ${x1} ${y1}`);
  return path;
}
