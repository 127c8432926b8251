// What the reader understood, marked in the editor: each call's text, each tie's calls and
// each witness's words in styles of their own, the header lines, the call pointed at on the
// plat; and the refusal and warnings as diagnostics. The marks are placed once when a reading
// arrives and then follow the edits, so that typing and moving the cursor cost no search.
import { StateEffect, StateField, RangeSetBuilder } from "@codemirror/state";
import { Decoration, EditorView, WidgetType, hoverTooltip } from "@codemirror/view";
import { offsetOf } from "./places.js";

export const setReading = StateEffect.define();
export const setActiveCall = StateEffect.define();

// The marked words of a reading as ranges of the document, in order: {from, to, kind ("call",
// "tie" or "witness"), key ("tract:number" of a call, null for the others), item}.
function readingRanges(doc, reading) {
  const ranges = [];
  const add = (item, kind, key) => {
    if (!(item.start && item.start.line > 0 && item.end && item.end.line > 0)) return;
    const from = offsetOf(doc, item.start.line, item.start.column);
    const to = offsetOf(doc, item.end.line, item.end.column);
    if (from !== null && to !== null && to > from) ranges.push({ from, to, kind, key, item });
  };
  (reading.tracts || []).forEach((tract, t) => {
    for (const call of tract.calls) add(call, "call", `${t}:${call.number}`);
    for (const tie of tract.ties || [])
      for (const call of tie.calls) add({ ...call, mark: tie.mark }, "tie", null);
    for (const witness of tract.witnesses || []) add(witness, "witness", null);
  });
  return ranges.sort((a, b) => a.from - b.from);
}

const CLASSES = { call: "cm-call", tie: "cm-tie", witness: "cm-witness" };

function decorations(doc, reading, ranges, active) {
  const builder = new RangeSetBuilder();
  const headerLines = new Set((reading && reading.header && reading.header.lines) || []);
  const items = [];
  for (const line of headerLines)
    if (line <= doc.lines) items.push({ from: doc.line(line).from, to: doc.line(line).from, line: true });
  for (const range of ranges) items.push(range);
  items.sort((a, b) => a.from - b.from || (a.line ? -1 : 1));
  for (const item of items) {
    if (item.line) {
      builder.add(item.from, item.to, Decoration.line({ class: "cm-header-line" }));
      continue;
    }
    const classes = [CLASSES[item.kind]];
    if (item.item.computed) classes.push("cm-call-computed");
    if (item.key && item.key === active) classes.push("cm-call-active");
    builder.add(item.from, item.to, Decoration.mark({
      class: classes.join(" "),
      attributes: item.key ? { "data-call": item.key } : { "data-kind": item.kind },
    }));
  }
  return builder.finish();
}

export const readingField = StateField.define({
  create() { return { reading: null, ranges: [], active: null, decorations: Decoration.none }; },
  update(value, tr) {
    let { reading, ranges, active } = value;
    let changed = false;
    for (const effect of tr.effects) {
      if (effect.is(setReading)) {
        reading = effect.value;
        ranges = readingRanges(tr.state.doc, reading);
        changed = true;
      }
      if (effect.is(setActiveCall)) { active = effect.value; changed = true; }
    }
    if (!changed && tr.docChanged) {
      ranges = ranges.map((r) => ({ ...r, from: tr.changes.mapPos(r.from, 1), to: tr.changes.mapPos(r.to, -1) }));
      return { reading, ranges, active, decorations: value.decorations.map(tr.changes) };
    }
    if (changed) return { reading, ranges, active, decorations: decorations(tr.state.doc, reading, ranges, active) };
    return value;
  },
  provide: (field) => EditorView.decorations.from(field, (value) => value.decorations),
});

// The marked words at `pos` of the document: the range or undefined.
export function rangeAt(state, pos) {
  return state.field(readingField).ranges.find((r) => r.from <= pos && pos <= r.to);
}

// The text range of the call `key`, or undefined.
export function callRange(state, key) {
  return state.field(readingField).ranges.find((r) => r.key === key);
}

function hoverText(range) {
  const c = range.item;
  const written = [c.bearing, c.distance].filter(Boolean).join(" ");
  if (range.kind === "witness")
    return `Witness of corner ${c.corner}${c.what ? `: ${c.what}` : ""}, ${written} from it` +
      " - not a call, drawn as a mark on the plat";
  if (range.kind === "tie")
    return `Tie from ${c.mark || "a mark"} (${c.from} to ${c.to}): ${c.understood}` +
      (written ? ` - written "${written}"` : "") + " - not a call, drawn dashed on the plat";
  return `Call ${c.number} (${c.from} to ${c.to}): ${c.understood}` +
    (written ? ` - written "${written}"` : "") + (c.computed ? " - computed, so that the tract closes" : "");
}

// The understood value of the call, tie or witness under the pointer.
export const callHover = hoverTooltip((view, pos) => {
  const range = rangeAt(view.state, pos);
  if (!range) return null;
  return {
    pos: range.from,
    end: range.to,
    above: true,
    create() {
      const dom = document.createElement("div");
      dom.className = "q2-hover";
      dom.textContent = hoverText(range);
      return { dom };
    },
  };
});

// The refusal and the warnings of a reading written out under the lines they are about, each
// with its column, so that a message is read beside its words and not only on hover.
class NoteWidget extends WidgetType {
  constructor(kind, line, column, message) {
    super();
    this.kind = kind;
    this.line = line;
    this.column = column;
    this.message = message;
  }

  eq(other) {
    return other.kind === this.kind && other.line === this.line && other.column === this.column &&
      other.message === this.message;
  }

  toDOM(view) {
    const note = document.createElement("div");
    note.className = `cm-note cm-note-${this.kind}`;
    note.setAttribute("role", "note");
    const where = document.createElement("span");
    where.className = "cm-note-where";
    where.textContent = `${this.kind === "error" ? "Not read" : "Warning"}, column ${this.column}: `;
    note.append(where, this.message);
    // A click puts the cursor at the place the note is about.
    note.addEventListener("mousedown", (event) => {
      event.preventDefault();
      const at = offsetOf(view.state.doc, this.line, this.column);
      if (at === null) return;
      view.dispatch({ selection: { anchor: at }, scrollIntoView: true });
      view.focus();
    });
    return note;
  }
}

// The notes of a reading: {line, column, kind ("error" or "warning"), message}.
function readingNotes(reading) {
  const notes = [];
  if (reading.refusal) {
    const r = reading.refusal;
    const found = r.found ? `, found "${r.found}"` : "";
    notes.push({ line: r.line, column: r.column, kind: "error", message: `expected ${r.expected}${found}` });
  }
  for (const w of reading.warnings || []) notes.push({ line: w.line, column: w.column, kind: "warning", message: w.message });
  return notes;
}

function noteDecorations(doc, reading) {
  const widgets = [];
  for (const note of readingNotes(reading)) {
    if (!(note.line >= 1 && note.line <= doc.lines)) continue;
    widgets.push(Decoration.widget({ widget: new NoteWidget(note.kind, note.line, note.column, note.message), block: true, side: 1 })
      .range(doc.line(note.line).to));
  }
  return Decoration.set(widgets, true);
}

export const notesField = StateField.define({
  create() { return Decoration.none; },
  update(notes, tr) {
    for (const effect of tr.effects) if (effect.is(setReading)) return noteDecorations(tr.state.doc, effect.value);
    return tr.docChanged ? notes.map(tr.changes) : notes;
  },
  provide: (field) => EditorView.decorations.from(field),
});
