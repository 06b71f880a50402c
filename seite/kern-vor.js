// The core's glue, inside a function: the page calls it for the module factory, and hands its
// source text to the worker that computes a list, so that both run the very same code.
var brivanoKern = function () {
