// What the reader understood, marked in the editor: each call's text, the header lines, the
// call pointed at on the plat; and the refusal and warnings as diagnostics.
import { StateEffect, StateField, RangeSetBuilder } from "@codemirror/state";
import { Decoration, EditorView, hoverTooltip } from "@codemirror/view";
import { offsetOf } from "./places.js";

export const setReading = StateEffect.define();
export const setActiveCall = StateEffect.define();

// The calls of a reading as ranges of the document: {from, to, key, call}.
export function callRanges(doc, reading) {
  const ranges = [];
  (reading.tracts || []).forEach((tract, t) => {
    for (const call of tract.calls) {
      if (!(call.start.line > 0)) continue;
      const from = offsetOf(doc, call.start.line, call.start.column);
      const to = offsetOf(doc, call.end.line, call.end.column);
      if (from === null || to === null || to <= from) continue;
      ranges.push({ from, to, key: `${t}:${call.number}`, tract: t, call });
    }
  });
  return ranges.sort((a, b) => a.from - b.from);
}

function decorations(doc, reading, active) {
  const builder = new RangeSetBuilder();
  const headerLines = new Set((reading && reading.header && reading.header.lines) || []);
  const items = [];
  for (const line of headerLines)
    if (line <= doc.lines) items.push({ from: doc.line(line).from, to: doc.line(line).from, line: true });
  if (reading)
    for (const range of callRanges(doc, reading)) items.push(range);
  items.sort((a, b) => a.from - b.from || (a.line ? -1 : 1));
  for (const item of items) {
    if (item.line) {
      builder.add(item.from, item.to, Decoration.line({ class: "cm-header-line" }));
      continue;
    }
    const classes = ["cm-call"];
    if (item.call.computed) classes.push("cm-call-computed");
    if (item.key === active) classes.push("cm-call-active");
    builder.add(item.from, item.to, Decoration.mark({
      class: classes.join(" "),
      attributes: { "data-call": item.key },
    }));
  }
  return builder.finish();
}

export const readingField = StateField.define({
  create() { return { reading: null, active: null, decorations: Decoration.none }; },
  update(value, tr) {
    let { reading, active } = value;
    let changed = false;
    for (const effect of tr.effects) {
      if (effect.is(setReading)) { reading = effect.value; changed = true; }
      if (effect.is(setActiveCall)) { active = effect.value; changed = true; }
    }
    if (changed) return { reading, active, decorations: decorations(tr.state.doc, reading, active) };
    if (tr.docChanged) return { reading, active, decorations: value.decorations.map(tr.changes) };
    return value;
  },
  provide: (field) => EditorView.decorations.from(field, (value) => value.decorations),
});

// The understood value of the call under the pointer.
export const callHover = hoverTooltip((view, pos) => {
  const { reading } = view.state.field(readingField);
  if (!reading) return null;
  const range = callRanges(view.state.doc, reading).find((r) => r.from <= pos && pos <= r.to);
  if (!range) return null;
  return {
    pos: range.from,
    end: range.to,
    above: true,
    create() {
      const dom = document.createElement("div");
      dom.className = "q2-hover";
      const c = range.call;
      const written = [c.bearing, c.distance].filter(Boolean).join(" ");
      dom.textContent = `Call ${c.number} (${c.from} to ${c.to}): ${c.understood}` +
        (written ? ` - written "${written}"` : "") + (c.computed ? " - computed, so that the tract closes" : "");
      return { dom };
    },
  };
});
