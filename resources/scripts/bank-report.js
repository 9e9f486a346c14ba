// Tells the window which currency the bank report should convert to.
"use strict";

document.addEventListener("change", event => event_handler("Currency:" + event.target.value));
